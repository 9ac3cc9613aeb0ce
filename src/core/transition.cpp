#include "core/transition.h"

#include <string>

#include "platform/base/log.h"

namespace vesk {

void Transition::OnStart() {
    Engine& engine = Engine::Current();
    const int next = engine.ActiveSceneIndex() + 1;
    // The last scene has no successor: report it instead of failing the frame.
    if (next < 0 || next >= static_cast<int>(engine.SceneList().size())) {
        Log::Error("Transition on '" + GetEntity().Name() + "': no scene after build index " +
                   std::to_string(next - 1));
        return;
    }
    _load = engine.LoadSceneAsync(next);
}

}  // namespace vesk
