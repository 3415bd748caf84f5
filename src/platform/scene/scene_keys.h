#pragma once
// Keys of a component's own in a scene file, beside "type", "enabled" and "fields": each one is
// read by the function its type registered for it (TypeBuilder::SceneKey), through this view of
// the file being read. A reader checks the value, reads it (resources by name, object paths)
// and queues what it sets on the component, so that creating the scene cannot fail.
//
//   r.Register<MeshRenderer>("MeshRenderer").SceneKey("mesh", [](SceneKeyReader& k) {
//       auto mesh = k.ReadMesh();
//       k.Set<MeshRenderer>([mesh](MeshRenderer& m) { m.mesh = mesh; });
//   });

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/detail/scene_reader.h"
#include "platform/scene/scene_description.h"

namespace pr {

struct MethodInfo;

struct AnimatorController;
class Component;
class Material;
struct Mesh;
struct Sprite;

class SceneKeyReader {
  public:
    virtual ~SceneKeyReader() = default;

    // The key's value and its place in the file, for errors (at().Fail, at().Expected).
    const scene::Json& value() const { return value_; }
    const scene::Where& at() const { return at_; }

    // Resources: a name from the file's own tables, or written inline.
    virtual std::shared_ptr<Mesh> ReadMesh() = 0;
    virtual std::shared_ptr<Material> ReadMaterial() = 0;
    virtual std::shared_ptr<Sprite> ReadSprite() = 0;
    // An animator controller, whose tracks must reach objects under the component's own and
    // whose events are checked against the components there.
    virtual std::shared_ptr<const AnimatorController> ReadController() = 0;

    // An object path resolved like every reference of the file: the object's node, which
    // SceneInstances::objects maps to the object when the scene is created.
    virtual int ReadObject(const scene::Json& path, const scene::Where& at) = 0;
    virtual const std::string& ObjectName(int node) const = 0;
    // The bindable method `name` of the first component of that object that offers it, or null.
    virtual const MethodInfo* ObjectOffers(int node, const std::string& name) const = 0;

    // At most one of the scene may claim `what` (the main camera): a second claim fails,
    // naming the first.
    virtual void ClaimOnce(const std::string& what) = 0;

    // Runs on the component when the scene is created, after its fields and before any
    // creation hook.
    virtual void Apply(SceneDescription::Apply apply) = 0;
    // Runs on the component once every object of the scene exists and has its values.
    virtual void Finish(std::function<void(Component&)> finish) = 0;

    // Apply for a component of the registered type T.
    template <class T, class F>
    void Set(F set) {
        Apply([set](Component& c, const SceneInstances&) { set(static_cast<T&>(c)); });
    }

  protected:
    SceneKeyReader(const scene::Json& value, scene::Where at) : value_(value), at_(std::move(at)) {}

  private:
    const scene::Json& value_;
    scene::Where at_;
};

// One of `options` by name, for an enumeration; fails listing them.
template <class E>
E ReadChoice(const scene::Json& j, const scene::Where& at,
             std::initializer_list<std::pair<const char*, E>> options) {
    if (j.is_string())
        for (const auto& [name, value] : options)
            if (j.get<std::string>() == name) return value;
    std::string list;
    for (const auto& o : options) list += std::string(list.empty() ? "" : ", ") + o.first;
    at.Expected("one of " + list, j);
}

}  // namespace pr
