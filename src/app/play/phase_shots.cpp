#include "app/play/phase_shots.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/play/play_commands.h"
#include "platform/backend/backend.h"

namespace pr::app {

void AddPhaseShots(PlayScript& script, const std::filesystem::path& dir) {
    if (script.commands.empty() || script.commands.front().command != &CommandNamed("auto")) return;
    const PlayCommand first = script.commands.front();
    std::vector<PlayCommand> out;
    const auto shot = [&](const char* name) {
        PlayCommand c = first;
        c.command = &CommandNamed("screenshot");
        c.text = (dir / (std::string(name) + ".png")).string();
        out.push_back(c);
    };
    PlayCommand settle = first;  // let the start button slide in
    settle.command = &CommandNamed("frames");
    settle.count = 60;
    out.push_back(settle);
    shot("0-start");
    const std::pair<AutoPhase, const char*> phases[] = {
        {AutoPhase::Pull, "1-pull"}, {AutoPhase::Clean, "2-clean"}, {AutoPhase::Strip, "3-strip"},
        {AutoPhase::Cut, "4-cut"},   {AutoPhase::Peel, "5-peel"},   {AutoPhase::Paint, "6-paint"}};
    for (const auto& [phase, name] : phases) {
        PlayCommand c = first;
        c.phase = phase;
        out.push_back(c);
        if (phase == AutoPhase::Pull) {
            // The pull ends as step 1 lights, with the pipe still on the bike: its 0.3 s slide
            // off and the dust come just after, well before the camera leaves at 1 s.
            PlayCommand off = first;
            off.command = &CommandNamed("wait");
            off.seconds = 0.5f;
            out.push_back(off);
        }
        shot(name);
    }
    // The completion screen: the spinning pipe and the completed button, before its click.
    PlayCommand wait = first;
    wait.command = &CommandNamed("wait");
    wait.seconds = 3.5f;
    out.push_back(wait);
    shot("7-complete");
    PlayCommand complete = first;
    complete.phase = AutoPhase::Complete;
    out.push_back(complete);
    out.insert(out.end(), script.commands.begin() + 1, script.commands.end());
    script.commands = std::move(out);
    script.file = "autoplay with phase shots";  // one command is no longer one level
}

void SayWherePhaseShotsAre(const std::filesystem::path& dir, const Backend& backend) {
    std::error_code ec;
    const auto where = std::filesystem::absolute(dir, ec);
    if (std::filesystem::exists(where / "7-complete.png", ec))
        std::printf("phase screenshots: %s/0-start.png ... 7-complete.png\n",
                    where.string().c_str());
    else if (!backend.draws())
        std::printf("phase screenshots: none written (the %s backend draws nothing)\n",
                    backend.name());
}

}  // namespace pr::app
