#include "platform/scene/detail/scene_resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/core/folder_paths.h"
#include "platform/scene/scene_limits.h"

namespace pr::scene {

namespace {
template <class T, class F>
void ReadNamedMap(const Json& obj, const char* key, const Where& at, F&& readOne,
                  std::map<std::string, T>& out) {
    const Json* m = Member(obj, key);
    if (!m) return;
    RequireObject(*m, at / key);
    for (auto it = m->begin(); it != m->end(); ++it)
        out[it.key()] = readOne(*it, at / key / it.key());
}

// The segments, rings or sides of a built mesh: its vertices grow with their product.
int ReadDivisions(const Json& obj, const char* key, int fallback, int minimum, const Where& at) {
    const int v = OptInt(obj, key, fallback, at);
    if (v < minimum || v > SceneLimits::kMeshDivisions)
        (at / key).Expected("an integer from " + std::to_string(minimum) + " to " +
                                std::to_string(SceneLimits::kMeshDivisions),
                            *Member(obj, key));
    return v;
}

float ReadPositive(const Json& obj, const char* key, float fallback, const Where& at) {
    const float v = OptFloat(obj, key, fallback, at);
    if (!(v > 0)) (at / key).Fail("expected a number above 0");
    return v;
}
}  // namespace

// --- materials -------------------------------------------------------------------------------

std::shared_ptr<Material> ReadMaterial(const Json& j, const Where& at) {
    CheckKeys(
        j, at,
        {"shader", "color", "texture", "colours", "floats", "ints", "colourArrays", "floatArrays"});
    const Shader* shader = ShaderRegistry::Current().Find(Shaders::kStandard);
    if (const Json* s = Member(j, "shader")) {
        const std::string name = ReadString(*s, at / "shader");
        shader = ShaderRegistry::Current().Find(name);
        if (!shader) {
            std::string known;
            for (const Shader* k : ShaderRegistry::Current().All())
                known += (known.empty() ? "" : ", ") + k->name;
            (at / "shader").Fail("no shader named \"" + name + "\" (shaders: " + known + ")");
        }
    }
    auto m = std::make_shared<Material>(shader);
    if (const Json* c = Member(j, "color")) m->SetColor(ReadColour(*c, at / "color"));
    if (const Json* t = Member(j, "texture")) m->texture = ReadString(*t, at / "texture");
    std::map<std::string, Colour> colours;
    ReadNamedMap(j, "colours", at, ReadColour, colours);
    for (auto& [k, v] : colours) m->SetColor(k, v);
    std::map<std::string, float> floats;
    ReadNamedMap(j, "floats", at, ReadFloat, floats);
    for (auto& [k, v] : floats) m->SetFloat(k, v);
    std::map<std::string, int> ints;
    ReadNamedMap(j, "ints", at, ReadInt, ints);
    for (auto& [k, v] : ints) m->SetInt(k, v);
    std::map<std::string, std::vector<Colour>> colourArrays;
    ReadNamedMap(
        j, "colourArrays", at,
        [](const Json& v, const Where& w) { return ReadList<Colour>(v, w, ReadColour); },
        colourArrays);
    for (auto& [k, v] : colourArrays) m->SetColorArray(k, v);
    std::map<std::string, std::vector<float>> floatArrays;
    ReadNamedMap(
        j, "floatArrays", at,
        [](const Json& v, const Where& w) { return ReadList<float>(v, w, ReadFloat); },
        floatArrays);
    for (auto& [k, v] : floatArrays) m->SetFloatArray(k, v);
    return m;
}

// --- meshes ----------------------------------------------------------------------------------

namespace {
std::shared_ptr<Mesh> ReadTube(const Json& j, const Where& at) {
    CheckKeys(j, at, {"shape", "points", "radii", "lengthSegments", "sides", "caps"});
    const Json* p = Member(j, "points");
    if (!p) at.Fail("a tube needs \"points\": an array of at least 2 [x, y, z]");
    auto points = ReadList<Vector3>(*p, at / "points", ReadVector3);
    if (points.size() < 2) (at / "points").Fail("expected at least 2 points");
    const Json* r = Member(j, "radii");
    if (!r) at.Fail("a tube needs \"radii\": an array of {\"at\": 0..1, \"radius\": r}");
    auto radii = ReadList<TubeRadiusKey>(*r, at / "radii", [](const Json& k, const Where& w) {
        CheckKeys(k, w, {"at", "radius"});
        TubeRadiusKey key;
        key.at = OptFloat(k, "at", 0, w);
        if (key.at < 0 || key.at > 1) (w / "at").Fail("expected a number from 0 to 1");
        key.radius = ReadPositive(k, "radius", 0.1f, w);
        return key;
    });
    if (radii.empty()) (at / "radii").Fail("expected at least one radius key");
    for (size_t i = 1; i < radii.size(); ++i)
        if (radii[i].at < radii[i - 1].at)
            (at / "radii" / i / "at").Fail("expected keys in increasing order of \"at\"");
    return MeshBuilder::Tube(points, radii, ReadDivisions(j, "lengthSegments", 48, 1, at),
                             ReadDivisions(j, "sides", 16, 3, at), OptBool(j, "caps", true, at));
}
}  // namespace

std::shared_ptr<Mesh> ReadMesh(const Json& j, const Where& at) {
    RequireObject(j, at);
    const Json* s = Member(j, "shape");
    if (!s) at.Fail("a mesh needs \"shape\": box, sphere, cylinder, torus, tube or quad");
    const std::string shape = ReadString(*s, at / "shape");
    std::shared_ptr<Mesh> mesh;
    if (shape == "box") {
        CheckKeys(j, at, {"shape", "size"});
        mesh = MeshBuilder::Box(OptVector3(j, "size", {1, 1, 1}, at));
    } else if (shape == "sphere") {
        CheckKeys(j, at, {"shape", "radius", "segments", "rings"});
        mesh = MeshBuilder::Sphere(ReadPositive(j, "radius", 0.5f, at),
                                   ReadDivisions(j, "segments", 16, 3, at),
                                   ReadDivisions(j, "rings", 12, 2, at));
    } else if (shape == "cylinder") {
        CheckKeys(j, at, {"shape", "radius", "height", "segments", "caps"});
        mesh = MeshBuilder::Cylinder(
            ReadPositive(j, "radius", 0.5f, at), ReadPositive(j, "height", 1, at),
            ReadDivisions(j, "segments", 16, 3, at), OptBool(j, "caps", true, at));
    } else if (shape == "torus") {
        CheckKeys(j, at, {"shape", "majorRadius", "minorRadius", "majorSegments", "minorSegments"});
        mesh = MeshBuilder::Torus(ReadPositive(j, "majorRadius", 0.5f, at),
                                  ReadPositive(j, "minorRadius", 0.15f, at),
                                  ReadDivisions(j, "majorSegments", 24, 3, at),
                                  ReadDivisions(j, "minorSegments", 12, 3, at));
    } else if (shape == "tube") {
        mesh = ReadTube(j, at);
    } else if (shape == "quad") {
        CheckKeys(j, at, {"shape", "size"});
        mesh = MeshBuilder::Quad(OptVector2(j, "size", {1, 1}, at));
    } else {
        (at / "shape").Expected("box, sphere, cylinder, torus, tube or quad", *s);
    }
    if (!mesh) at.Fail("the " + shape + " mesh could not be built");
    return mesh;
}

// --- sprites ---------------------------------------------------------------------------------

namespace {
// The eight bytes every PNG file begins with.
bool StartsAsPng(const std::filesystem::path& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    return in.read(head, sizeof head) && std::memcmp(head, kSignature, sizeof head) == 0;
}
}  // namespace

std::shared_ptr<Sprite> ReadSprite(const Json& j, const Where& at,
                                   const std::filesystem::path& assetsRoot) {
    CheckKeys(j, at, {"shape", "file", "size", "pixelsPerUnit"});
    auto sprite = std::make_shared<Sprite>();
    const Json* shape = Member(j, "shape");
    const Json* file = Member(j, "file");
    if (!shape == !file) at.Fail("a sprite needs exactly one of \"shape\" and \"file\"");
    if (shape) {
        sprite->shape = ReadString(*shape, at / "shape");
        if (sprite->shape.empty()) (at / "shape").Fail("expected a shape name");
        sprite->name = sprite->shape;
    } else {
        sprite->file = ReadString(*file, at / "file");
        const Result<std::filesystem::path> inside = ResolveInside(assetsRoot, sprite->file);
        if (!inside) (at / "file").Fail("expected a PNG path inside assets/: " + inside.error());
        const std::filesystem::path& resolved = *inside;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(resolved, ec))
            (at / "file").Fail("no file assets/" + sprite->file);
        // Found out here, not when the window first draws it and has nothing to show.
        if (!StartsAsPng(resolved))
            (at / "file")
                .Fail("expected a PNG file, got assets/" + sprite->file + ", which is not one");
        sprite->name = std::filesystem::path(sprite->file).stem().string();
    }
    sprite->size = OptVector2(j, "size", {64, 64}, at);
    sprite->pixelsPerUnit = ReadPositive(j, "pixelsPerUnit", 100, at);
    return sprite;
}

// --- clips -----------------------------------------------------------------------------------

namespace {
AnimationTrack ReadTrack(const Json& j, const Where& at, float length) {
    CheckKeys(j, at, {"path", "property", "keys"});
    AnimationTrack track;
    if (const Json* p = Member(j, "path")) track.path = ReadString(*p, at / "path");
    const Json* prop = Member(j, "property");
    if (!prop) at.Fail("a track needs \"property\": position, euler, scale or active");
    const std::string name = ReadString(*prop, at / "property");
    using P = AnimationTrack::Property;
    if (name == "position")
        track.property = P::LocalPosition;
    else if (name == "euler")
        track.property = P::LocalEuler;
    else if (name == "scale")
        track.property = P::LocalScale;
    else if (name == "active")
        track.property = P::Active;
    else
        (at / "property").Expected("position, euler, scale or active", *prop);
    const Json* keys = Member(j, "keys");
    if (!keys) at.Fail("a track needs \"keys\": [{\"time\": t, \"value\": v}, ...]");
    track.keys =
        ReadList<AnimationTrack::Key>(*keys, at / "keys", [&](const Json& k, const Where& w) {
            CheckKeys(k, w, {"time", "value"});
            AnimationTrack::Key key;
            key.time = OptFloat(k, "time", 0, w);
            if (key.time < 0 || key.time > length)
                (w / "time")
                    .Fail("expected a time from 0 to the clip's length " + std::to_string(length));
            const Json* v = Member(k, "value");
            if (!v) w.Fail("a key needs \"value\"");
            if (track.property == P::Active)
                key.value = {ReadBool(*v, w / "value") ? 1.0f : 0.0f, 0, 0};
            else
                key.value = ReadVector3(*v, w / "value");
            return key;
        });
    if (track.keys.empty()) (at / "keys").Fail("expected at least one key");
    for (size_t i = 1; i < track.keys.size(); ++i)
        if (track.keys[i].time < track.keys[i - 1].time)
            (at / "keys" / i / "time").Fail("expected keys in increasing order of time");
    return track;
}
}  // namespace

std::shared_ptr<AnimationClip> ReadClip(const Json& j, const Where& at) {
    CheckKeys(j, at, {"length", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    const Json* len = Member(j, "length");
    if (!len) at.Fail("a clip needs \"length\" in seconds");
    clip->length = ReadFloat(*len, at / "length");
    if (!(clip->length > 0)) (at / "length").Fail("expected a length above 0");
    if (const Json* t = Member(j, "tracks"))
        clip->tracks = ReadList<AnimationTrack>(
            *t, at / "tracks",
            [&](const Json& v, const Where& w) { return ReadTrack(v, w, clip->length); });
    if (const Json* e = Member(j, "events"))
        clip->events =
            ReadList<AnimationEvent>(*e, at / "events", [&](const Json& v, const Where& w) {
                CheckKeys(v, w, {"time", "method"});
                AnimationEvent ev;
                ev.time = OptFloat(v, "time", 0, w);
                if (ev.time < 0 || ev.time > clip->length)
                    (w / "time").Fail("expected a time from 0 to the clip's length");
                const Json* m = Member(v, "method");
                if (!m) w.Fail("an event needs \"method\"");
                ev.functionName = ReadString(*m, w / "method");
                if (ev.functionName.empty()) (w / "method").Fail("expected a method name");
                return ev;
            });
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// --- controllers -----------------------------------------------------------------------------

namespace {
AnimatorParameter ReadParameter(const Json& j, const Where& at) {
    CheckKeys(j, at, {"name", "type", "default"});
    AnimatorParameter p;
    const Json* n = Member(j, "name");
    if (!n) at.Fail("a parameter needs \"name\"");
    p.name = ReadString(*n, at / "name");
    if (p.name.empty()) (at / "name").Fail("expected a parameter name");
    const Json* t = Member(j, "type");
    if (!t) at.Fail("a parameter needs \"type\": bool or trigger");
    const std::string type = ReadString(*t, at / "type");
    if (type == "bool")
        p.type = AnimatorParameter::Type::Bool;
    else if (type == "trigger")
        p.type = AnimatorParameter::Type::Trigger;
    else
        (at / "type").Expected("bool or trigger", *t);
    p.defaultValue = OptBool(j, "default", false, at);
    if (p.type == AnimatorParameter::Type::Trigger && p.defaultValue)
        (at / "default").Fail("a trigger starts unset");
    return p;
}

AnimatorCondition ReadCondition(const Json& j, const Where& at,
                                const std::vector<AnimatorParameter>& params) {
    RequireObject(j, at);
    if (j.size() != 1)
        at.Fail("expected one of {\"if\": bool}, {\"ifNot\": bool}, {\"trigger\": name}");
    AnimatorCondition c;
    const std::string key = j.begin().key();
    if (key == "if")
        c.mode = AnimatorCondition::Mode::If;
    else if (key == "ifNot")
        c.mode = AnimatorCondition::Mode::IfNot;
    else if (key == "trigger")
        c.mode = AnimatorCondition::Mode::Trigger;
    else
        (at / key).Fail("unknown condition (expected if, ifNot or trigger)");
    c.parameter = ReadString(*j.begin(), at / key);
    const auto p = std::find_if(params.begin(), params.end(),
                                [&](const AnimatorParameter& q) { return q.name == c.parameter; });
    if (p == params.end()) (at / key).Fail("no parameter named \"" + c.parameter + "\"");
    const bool wantTrigger = c.mode == AnimatorCondition::Mode::Trigger;
    if (wantTrigger != (p->type == AnimatorParameter::Type::Trigger))
        (at / key).Fail(wantTrigger
                            ? "expected a trigger parameter, \"" + c.parameter + "\" is a bool"
                            : "expected a bool parameter, \"" + c.parameter + "\" is a trigger");
    return c;
}

AnimatorTransition ReadTransition(const Json& j, const Where& at,
                                  const std::vector<AnimatorParameter>& params,
                                  const std::set<std::string>& states) {
    CheckKeys(j, at, {"to", "conditions", "exitTime"});
    AnimatorTransition t;
    const Json* to = Member(j, "to");
    if (!to) at.Fail("a transition needs \"to\": a state name");
    t.to = ReadString(*to, at / "to");
    if (!states.count(t.to)) (at / "to").Fail("no state named \"" + t.to + "\"");
    if (const Json* c = Member(j, "conditions"))
        t.conditions = ReadList<AnimatorCondition>(
            *c, at / "conditions",
            [&](const Json& v, const Where& w) { return ReadCondition(v, w, params); });
    if (const Json* e = Member(j, "exitTime")) {
        t.hasExitTime = true;
        t.exitTime = ReadFloat(*e, at / "exitTime");
        if (t.exitTime < 0) (at / "exitTime").Fail("expected a normalised time of at least 0");
    }
    if (t.conditions.empty() && !t.hasExitTime)
        at.Fail("a transition needs conditions, an exitTime or both");
    return t;
}
}  // namespace

std::shared_ptr<AnimatorController> ReadController(const Json& j, const Where& at,
                                                   const ClipSource& clips) {
    CheckKeys(j, at, {"parameters", "defaultState", "states"});
    auto c = std::make_shared<AnimatorController>();
    if (const Json* p = Member(j, "parameters"))
        c->parameters = ReadList<AnimatorParameter>(*p, at / "parameters", ReadParameter);
    for (size_t i = 0; i < c->parameters.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (c->parameters[k].name == c->parameters[i].name)
                (at / "parameters" / i / "name")
                    .Fail("a second parameter \"" + c->parameters[i].name + "\"");
    const Json* s = Member(j, "states");
    if (!s) at.Fail("a controller needs \"states\"");
    RequireArray(*s, at / "states");
    if (s->empty()) (at / "states").Fail("expected at least one state");
    // Names first, so that transitions may lead to states further down.
    std::set<std::string> names;
    for (size_t i = 0; i < s->size(); ++i) {
        const Where w = at / "states" / i;
        CheckKeys((*s)[i], w, {"name", "clip", "loop", "speed", "transitions"});
        const Json* n = Member((*s)[i], "name");
        if (!n) w.Fail("a state needs \"name\"");
        const std::string name = ReadString(*n, w / "name");
        if (name.empty()) (w / "name").Fail("expected a state name");
        if (!names.insert(name).second) (w / "name").Fail("a second state \"" + name + "\"");
    }
    for (size_t i = 0; i < s->size(); ++i) {
        const Json& sj = (*s)[i];
        const Where w = at / "states" / i;
        AnimatorState st;
        st.name = sj["name"].get<std::string>();
        const Json* clip = Member(sj, "clip");
        if (!clip) w.Fail("a state needs \"clip\": a clip name or an inline clip");
        st.clip = clips(*clip, w / "clip");
        if (st.clip->name.empty()) st.clip->name = st.name;  // an inline clip goes by its state
        st.loop = OptBool(sj, "loop", false, w);
        st.speed = OptFloat(sj, "speed", 1, w);
        if (st.speed < 0) (w / "speed").Fail("expected a speed of at least 0");
        if (const Json* t = Member(sj, "transitions"))
            st.transitions = ReadList<AnimatorTransition>(
                *t, w / "transitions", [&](const Json& v, const Where& tw) {
                    return ReadTransition(v, tw, c->parameters, names);
                });
        c->states.push_back(std::move(st));
    }
    c->defaultState = c->states.front().name;
    if (const Json* d = Member(j, "defaultState")) {
        c->defaultState = ReadString(*d, at / "defaultState");
        if (!names.count(c->defaultState))
            (at / "defaultState").Fail("no state named \"" + c->defaultState + "\"");
    }
    return c;
}

}  // namespace pr::scene
