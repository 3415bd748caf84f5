/*
 * Carries the HUD's words and offers out to optional JavaScript hooks on Module, and presses back
 * in. The constructor gives the page a closure over this object's address, and a press returns
 * through the exported C function with that address. The destructor clears the closure, so no
 * press reaches a destroyed object. There is one closure for the whole page: a second object would
 * take over the presses, and destroying either would end them.
 */
#include "app/page_assistive.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, pr_page_assistive_attach, (void* self), {
    Module.pressControl = self ? function (control) {
        return Module._pr_page_press_control(self, control) !== 0;
    } : null;
});
EM_JS(void, pr_page_say, (const char* words), {
    if (Module.onHint) Module.onHint(UTF8ToString(words));
});
EM_JS(void, pr_page_offer, (int control, const char* label, int offered), {
    if (Module.onControl) Module.onControl(control, UTF8ToString(label), offered !== 0);
});
// clang-format on
}  // namespace

// A keyboard twin of the page was pressed: 1 when its button took the click.
extern "C" EMSCRIPTEN_KEEPALIVE int pr_page_press_control(void* self, int control) {
    return static_cast<pr::app::PageAssistive*>(self)->hud().Press(control) ? 1 : 0;
}
#endif

namespace pr::app {

PageAssistive::PageAssistive() {
#if defined(__EMSCRIPTEN__)
    pr_page_assistive_attach(this);
#endif
}

PageAssistive::~PageAssistive() {
#if defined(__EMSCRIPTEN__)
    pr_page_assistive_attach(nullptr);
#endif
}

void PageAssistive::Say([[maybe_unused]] const std::string& words) {
#if defined(__EMSCRIPTEN__)
    pr_page_say(words.c_str());
#endif
}

void PageAssistive::Offer([[maybe_unused]] int control, [[maybe_unused]] const std::string& label,
                          [[maybe_unused]] bool offered) {
#if defined(__EMSCRIPTEN__)
    pr_page_offer(control, label.c_str(), offered ? 1 : 0);
#endif
}

}  // namespace pr::app
