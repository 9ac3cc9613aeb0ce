/*
 * At scene start, passes each hint whose template id is not negative to the shared factory.
 */
#include "game/pool_prewarm.h"

#include "run/entity_factory.h"

namespace vesk {

void PoolPrewarm::OnStart() {
    for (const PoolHint& h : Hints)
        if (h.Template >= 0) EntityFactory::Instance().Hint(h.Template, h.Count);
}

}  // namespace vesk
