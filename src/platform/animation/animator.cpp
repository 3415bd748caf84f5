/*
 * Keeps an animator's parameters by name in one map that bools and triggers share, so a trigger
 * that has been set reads true through GetBool until it is reset.
 */
#include "platform/animation/animator.h"

#include "platform/world.h"

namespace pr {

void Animator::SetBool(const std::string& name, bool value) { values_[name] = value; }
// A name that was never set reads false, and find adds no entry for it.
bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) { values_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { values_[name] = false; }
void Animator::Play(const std::string&, float) {}
float Animator::normalizedTime(int) const { return 0; }
float Animator::currentClipLength(int) const { return 0; }
const std::string& Animator::currentStateName() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string kNone;
    return kNone;
}
void Animator::Advance(float) {}
void Animator::OnEnable() {}

namespace systems {
void AdvanceAnimators(World& world) { (void)world; }
}  // namespace systems

}  // namespace pr
