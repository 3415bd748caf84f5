// The engine's free functions (Time::, Log::, Input::, Screen::, Random::, Storage::, Prefs::,
// Sound::, Physics::, the layer names, the current shader registry, Camera::main, weak
// references): each one reads the current world. They are declared beside the state they read,
// which knows no World, and defined here, the one file that looks the current world up; without
// a world each one does the harmless thing its declaration names.

#include <cmath>

#include "platform/components/renderers.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/storage.h"
#include "platform/core/time.h"
#include "platform/services/audio/audio_system.h"
#include "platform/services/graphics/material.h"
#include "platform/services/physics/layers.h"
#include "platform/services/physics/physics.h"
#include "platform/world/world.h"

namespace pr {

namespace Time {
namespace {
// A default-constructed Clock answers when no world is current, so the getters below need no null
// check of their own.
const Clock kStopped{};
// The world is looked up anew on each call, so a change of the current one shows at once. The
// reference may point into that world's clock and must not be kept beyond it.
const Clock& C() {
    return World::Current() ? World::Current()->clock() : kStopped;
}
}  // namespace
float deltaTime() {
    return C().deltaTime;
}
// Narrowing to float loses fine steps as time grows: near 100000 seconds neighbouring floats lie
// about 0.008 apart. timeAsDouble() returns the same value without narrowing.
float time() {
    return static_cast<float>(C().time);
}
double timeAsDouble() {
    return C().time;
}
float fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    // Zero, negative, NaN and infinite steps are ignored and the old step stays. NaN already fails
    // seconds > 0; positive infinity passes that test and is caught by isfinite.
    if (World* w = World::Current(); w && seconds > 0 && std::isfinite(seconds))
        w->clock().fixedDeltaTime = seconds;
}
uint64_t frameCount() {
    return C().frameCount;
}
int targetFrameRate() {
    return C().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    if (World* w = World::Current()) w->clock().targetFrameRate = fps;
}
}  // namespace Time

namespace Log {
namespace {
void Write(LogLevel level, std::string_view text) {
    // The fallback is a static call that needs no Logger instance, so text written without a world
    // still goes to the console.
    if (World* w = World::Current())
        w->log().Write(level, text);
    else
        Logger::ToConsole(level, text);
}
}  // namespace
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
}  // namespace Log

LogCapture::LogCapture() : LogCapture(World::Current()->log()) {}

namespace Input {
const InputState& State() {
    // Static, so the reference handed out stays valid after the call returns.
    static const InputState kIdle{};
    return World::Current() ? World::Current()->input() : kIdle;
}
void SetCursorVisible(bool visible) {
    if (World* w = World::Current()) w->input().SetCursorVisible(visible);
}
}  // namespace Input

namespace Random {
RandomGenerator& Global() {
    if (World* w = World::Current()) return w->random();
    // Being static, it keeps its state between calls: successive draws made without a world
    // continue one sequence instead of starting over.
    static RandomGenerator fallback;  // only before any world exists
    return fallback;
}
}  // namespace Random

namespace Storage {
const std::filesystem::path& persistentDataPath() {
    static const std::filesystem::path kNone;
    return World::Current() ? World::Current()->dataDirectory() : kNone;
}
}  // namespace Storage

namespace Prefs {
namespace {
PreferenceStore* P() {
    // Null means that no world is current. The callers below test for it and then return their
    // fallback or do nothing.
    return World::Current() ? &World::Current()->preferences() : nullptr;
}
}  // namespace
bool HasKey(const std::string& key) {
    return P() && P()->HasKey(key);
}
int GetInt(const std::string& key, int fallback) {
    return P() ? P()->GetInt(key, fallback) : fallback;
}
void SetInt(const std::string& key, int value) {
    if (P()) P()->SetInt(key, value);
}
void DeleteKey(const std::string& key) {
    if (P()) P()->DeleteKey(key);
}
int Update(const std::string& key, int fallback, const std::function<int(int)>& change) {
    // Without a store, change still runs on the fallback and its result is returned but saved
    // nowhere: with a fallback of 3 and a change that adds 1, each call returns 4.
    return P() ? P()->Update(key, fallback, change) : change(fallback);
}
}  // namespace Prefs

namespace Sound {
SoundHandle Play(std::string_view name, float volume, float pitch) {
    World* w = World::Current();
    return w ? w->audio().Play(name, volume, pitch) : SoundHandle{};
}
SoundHandle Loop(std::string_view name, float volume, float pitch) {
    World* w = World::Current();
    return w ? w->audio().Loop(name, volume, pitch) : SoundHandle{};
}
void Stop(SoundHandle& handle) {
    if (World* w = World::Current()) w->audio().Stop(handle);
    // Cleared even without a world, so the caller does not keep naming the stopped sound. It has
    // to follow Stop, which needs the old value.
    handle = {};
}
void SetVolume(SoundHandle handle, float volume) {
    if (World* w = World::Current()) w->audio().SetVolume(handle, volume);
}
}  // namespace Sound

namespace Physics {
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    World* w = World::Current();
    // The && stops at a null world, so hit is then left untouched and the answer is false.
    return w && w->physics().Raycast(ray, hit, maxDistance, layerMask);
}
}  // namespace Physics

namespace {
const LayerTable& CurrentLayers() {
    static const LayerTable kBuiltIn;
    return World::Current() ? World::Current()->physics().layers() : kBuiltIn;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return CurrentLayers().NameToLayer(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return CurrentLayers().LayerToName(layer);
}

const ShaderRegistry& ShaderRegistry::Current() {
    if (const World* w = World::Current()) return w->shaders();
    // Reached only without a world, so the default registry is not built until such a call comes.
    static const ShaderRegistry builtIn;
    return builtIn;
}

Camera* Camera::main() {
    World* w = World::Current();
    return w ? Camera::MainOf(w->cameras()) : nullptr;
}

namespace detail {
GameObject* ResolveObject(Handle h) {
    World* w = World::Current();
    return w ? w->Resolve(h) : nullptr;
}
Component* ResolveComponent(Handle h) {
    World* w = World::Current();
    return w ? w->ResolveComponent(h) : nullptr;
}
}  // namespace detail

detail::FramePool* CurrentFramePool() {
    World* w = World::Current();
    // The pool belongs to the world's routines, so the pointer must not outlive that world, and
    // callers have to handle null.
    return w ? &w->routines().framePool() : nullptr;
}

}  // namespace pr
