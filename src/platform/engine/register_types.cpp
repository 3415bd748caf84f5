/*
 * Describes the platform's components to a type registry: their names, plain fields, special scene
 * keys, frame phases and attach hooks. Plain fields are bound straight to members, while values
 * that need a lookup, a choice of words or a later step go through reader functions. A reader
 * first takes its value from the SceneKeyReader, then hands back a lambda that puts the result
 * into a component, so reading and assigning stay separate steps. Button bindings rely on this
 * most, since their targets are kept as indexes until there are instances to point at.
 */
#include "platform/engine/register_types.h"

#include "platform/components/animator.h"
#include "platform/components/colliders.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/scene/scene_keys.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr {

namespace {
// The scene keys of the platform's own components (docs/scene-format.md, "Keys of the platform
// components"), each read by the type that owns it.

template <class T, std::shared_ptr<Material> T::*member>
void ReadMaterialKey(SceneKeyReader& k) {
    // The member is a template argument because its name differs between owners: sharedMaterial on
    // MeshRenderer, material on SpriteRenderer and Image. The lambda captures the shared pointer
    // by value and so still holds it after this reader returns.
    auto material = k.ReadMaterial();
    k.Set<T>([material](T& c) { c.*member = material; });
}

template <class T>
void ReadSpriteKey(SceneKeyReader& k) {
    // Works for a type with a member called sprite, here SpriteRenderer and Image.
    auto sprite = k.ReadSprite();
    k.Set<T>([sprite](T& c) { c.sprite = sprite; });
}

void ReadMeshKey(SceneKeyReader& k) {
    auto mesh = k.ReadMesh();
    k.Set<MeshRenderer>([mesh](MeshRenderer& m) { m.mesh = mesh; });
}

void ReadLightKind(SceneKeyReader& k) {
    // The words of the scene format are tied to enumerators here, so the enum can be renamed or
    // reordered without touching scene files.
    const Light::Type type = ReadChoice<Light::Type>(
        k.value(), k.at(),
        {{"directional", Light::Type::Directional}, {"point", Light::Type::Point}});
    k.Set<Light>([type](Light& l) { l.type = type; });
}

// "isMain": at most one main camera a scene.
void CheckMainCamera(SceneKeyReader& k) {
    // The type is tested before get<bool>() is called, and a value of another type is passed over
    // here without a claim. Only true claims the slot, so several cameras may say false.
    if (k.value().is_boolean() && k.value().get<bool>()) k.ClaimOnce("main camera");
}

void ReadController(SceneKeyReader& k) {
    auto controller = k.ReadController();
    k.Set<Animator>([controller](Animator& a) { a.controller = controller; });
}

void ReadFillMethod(SceneKeyReader& k) {
    using F = Image::FillMethod;
    const F method = ReadChoice<F>(
        k.value(), k.at(),
        {{"horizontal", F::Horizontal}, {"vertical", F::Vertical}, {"radial360", F::Radial360}});
    k.Set<Image>([method](Image& i) { i.fillMethod = method; });
}

void ReadAlignment(SceneKeyReader& k) {
    using A = Text::Align;
    const A align = ReadChoice<A>(k.value(), k.at(),
                                  {{"left", A::Left}, {"centre", A::Centre}, {"right", A::Right}});
    k.Set<Text>([align](Text& t) { t.alignment = align; });
}

// A binding's "argument": what a method of one argument is given. An integer suits a method of
// an integer or a float, a number with a fraction a float, a string a string, true or false a
// bool; a method of one argument needs one, a method of none takes none.
MethodArgument ReadBindingArgument(const scene::Json* value, MethodArgument::Kind kind,
                                   const scene::Where& at) {
    using K = MethodArgument::Kind;
    // Only the member that matches kind is filled below; the others keep their defaults, so users
    // of the result must look at kind first.
    MethodArgument a;
    a.kind = kind;
    if (kind == K::None) {
        if (value) at.Fail("the method takes no argument");
        return a;
    }
    // Indexed by int(kind), so the order must follow MethodArgument::Kind. The empty first entry
    // belongs to None, which has returned above.
    static const char* const kNames[] = {"", "an integer", "a number", "a string", "true or false"};
    // Fail has to leave the function here, because the next statement dereferences value.
    if (!value) at.Fail(std::string("the method takes an argument: ") + kNames[int(kind)]);
    // The kind comes from the method, not from the JSON. is_number() also accepts whole numbers,
    // so 3 fits an Int or a Float method, while 2.5 fits a Float one alone.
    const bool fits = (kind == K::Int && value->is_number_integer()) ||
                      (kind == K::Float && value->is_number()) ||
                      (kind == K::String && value->is_string()) ||
                      (kind == K::Bool && value->is_boolean());
    if (!fits) at.Fail(std::string("expected ") + kNames[int(kind)] + " for the method's argument");
    if (kind == K::Int) a.i = scene::ReadInt(*value, at);
    if (kind == K::Float) a.f = scene::ReadFloat(*value, at);
    if (kind == K::String) a.s = scene::ReadString(*value, at);
    if (kind == K::Bool) a.b = scene::ReadBool(*value, at);
    return a;
}

// "onClick": [{"target": path, "method": name, "argument": value}, ...]; the method must be
// offered there, and "argument" is there when the method takes one.
void ReadOnClick(SceneKeyReader& k) {
    scene::RequireArray(k.value(), k.at());
    // The target is held as an index into the scene's objects, not as a pointer, because the
    // instances are handed over only when the lambda below is applied.
    struct Bound {
        int node;
        std::string method;
        bool withArgument;
        MethodArgument argument;
    };
    std::vector<Bound> bindings;
    for (size_t i = 0; i < k.value().size(); ++i) {
        const scene::Json& b = k.value()[i];
        // Carries the element's index, so a failure in the third binding is reported at index 2 of
        // the array.
        const scene::Where w = k.at() / i;
        scene::CheckKeys(b, w, {"target", "method", "argument"});
        const scene::Json* target = scene::Member(b, "target");
        const scene::Json* method = scene::Member(b, "method");
        if (!target || !method)
            w.Fail("a binding needs \"target\" (an object path) and \"method\"");
        const int node = k.ReadObject(*target, w / "target");
        const std::string name = scene::ReadString(*method, w / "method");
        // Looked up while the scene is read, so a misspelt method fails here and not at a later
        // click. The result also tells which argument kind to demand.
        const MethodInfo* m = k.ObjectOffers(node, name);
        if (!m)
            (w / "method")
                .Fail("no component of \"" + k.ObjectName(node) + "\" has a bindable method \"" +
                      name + "\"");
        const scene::Json* argument = scene::Member(b, "argument");
        const MethodArgument a = ReadBindingArgument(argument, m->argument, w / "argument");
        // withArgument follows the method's declared kind, not the presence of the key; the two
        // agree because ReadBindingArgument fails on a mismatch.
        bindings.push_back({node, name, m->argument != MethodArgument::Kind::None, a});
    }
    // The vector is captured by value, as the local one is gone once this reader returns. Applying
    // it turns each index into a Ref through in.objects and appends to the button's bindings. The
    // cast to Button is unchecked and holds because this reader is registered under Button alone.
    k.Apply([bindings](Component& c, const SceneInstances& in) {
        for (const Bound& b : bindings)
            static_cast<Button&>(c).bindings.push_back({Ref<GameObject>(in.objects[size_t(b.node)]),
                                                        b.method, b.withArgument, b.argument});
    });
}

void ReadSliderValue(SceneKeyReader& k) {
    // A scene key and not a plain Field, so that the value enters through SetValue() instead of a
    // direct write to a member.
    const float value = scene::ReadFloat(k.value(), k.at());
    k.Set<Slider>([value](Slider& s) { s.SetValue(value); });
}

// "anchoredPosition": placed from the anchors once every rectangle of the scene has its size.
void ReadAnchoredPosition(SceneKeyReader& k) {
    const Vector2 pos = scene::ReadVector2(k.value(), k.at());
    // The cast is unchecked and relies on this reader being registered under UIRect alone.
    k.Finish([pos](Component& c) { static_cast<UIRect&>(c).SetAnchoredPosition(pos); });
}
}  // namespace

void RegisterPlatformTypes(TypeRegistry& r) {
    // Each Register call opens a chain that describes one type. The strings are separate from the
    // C++ names, so renaming a member leaves the name given to the registry as it was.
    r.Register<MeshRenderer>("MeshRenderer")
        .Field("castShadows", &MeshRenderer::castShadows)
        .SceneKey("mesh", ReadMeshKey)
        .SceneKey("material", ReadMaterialKey<MeshRenderer, &MeshRenderer::sharedMaterial>);
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .SceneKey("sprite", ReadSpriteKey<SpriteRenderer>)
        .SceneKey("material", ReadMaterialKey<SpriteRenderer, &SpriteRenderer::material>);
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows)
        .SceneKey("kind", ReadLightKind);
    // The two hooks must stay a pair: Camera::main() picks from world().cameras(), so a camera
    // that joined without leaving would remain there after it is detached.
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("maxAspect", &Camera::maxAspect)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("background", &Camera::background)
        .Field("isMain", &Camera::isMain)
        .SceneFieldCheck("isMain", CheckMainCamera)
        .OnAttach([](Camera& c) { c.world().cameras().Join(c); })
        .OnDetach([](Camera& c) { c.world().cameras().Leave(c); });
    r.Register<ParticleSystem>("ParticleSystem")
        .Phase(FramePhase::FrameEnd, "Particles", systems::AdvanceParticles)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("size", &ParticleSystem::size)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("loop", &ParticleSystem::loop)
        .Field("rate", &ParticleSystem::rate);
    r.Register<PostProcessVolume>("PostProcessVolume")
        .Field("depthOfField", &PostProcessVolume::depthOfField)
        .Field("focusDistance", &PostProcessVolume::focusDistance)
        .Field("aperture", &PostProcessVolume::aperture);
    r.Register<Canvas>("Canvas")
        .Field("uiScale", &Canvas::uiScale)
        .Field("sortingOrder", &Canvas::sortingOrder);
    r.Register<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("sizeDelta", &UIRect::sizeDelta)
        .SceneKey("anchoredPosition", ReadAnchoredPosition);
    r.Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("filled", &Image::filled)
        .Field("raycastTarget", &Image::raycastTarget)
        .SceneKey("sprite", ReadSpriteKey<Image>)
        .SceneKey("material", ReadMaterialKey<Image, &Image::material>)
        .SceneKey("fillMethod", ReadFillMethod);
    r.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .SceneKey("alignment", ReadAlignment);
    r.Register<Button>("Button")
        .Phase(FramePhase::Events, "UI events", systems::DispatchUiEvents)
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("disabledColor", &Button::disabledColor)
        .SceneKey("onClick", ReadOnClick);
    r.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("fillRect", &Slider::fillRect)
        .SceneKey("value", ReadSliderValue);
    RegisterColliderTypes(r);
    r.Register<Animator>("Animator")
        .Phase(FramePhase::Animation, "Animation", systems::AdvanceAnimators)
        .Field("speed", &Animator::speed)
        .SceneKey("controller", ReadController);
}

}  // namespace pr
