#include "platform/register_types.h"

#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/type_registry.h"
#include "platform/ui/widgets.h"

namespace pr {

void RegisterPlatformTypes(TypeRegistry& r) {
    r.Register<MeshRenderer>("MeshRenderer").Field("castShadows", &MeshRenderer::castShadows);
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("shadows", &Light::shadows);
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("background", &Camera::background)
        .Field("isMain", &Camera::isMain);
    r.Register<ParticleSystem>("ParticleSystem")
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
        .Field("sizeDelta", &UIRect::sizeDelta);
    r.Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("filled", &Image::filled)
        .Field("raycastTarget", &Image::raycastTarget);
    r.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold);
    r.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("disabledColor", &Button::disabledColor);
    r.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("fillRect", &Slider::fillRect);
    RegisterColliderTypes(r);
    r.Register<Animator>("Animator").Field("speed", &Animator::speed);
}

}  // namespace pr
