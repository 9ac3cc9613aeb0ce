#include "ui/ui_particle.h"

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "run/template_pool_system.h"

namespace vesk {

namespace {

constexpr int kSpawnCount = 100;

glm::vec2 ScreenPos(Entity& e) {
    const UiRect* rect = e.GetComponent<UiRect>();
    return rect ? rect->ScreenPosition() : glm::vec2(0.0f);
}

float Between(glm::vec2 range) {
    return Random::Engine().Range(range.x, range.y);
}

}  // namespace

void UIParticle::OnStart() {
    EnsurePool();
}

void UIParticle::EnsurePool() {
    if (particleTemplate < 0) return;
    if (_batch.capacity() < static_cast<std::size_t>(maxCount))
        _batch.reserve(static_cast<std::size_t>(maxCount));
    if (!TemplatePoolSystem::Initialized()) TemplatePoolSystem::Init();
    TemplatePoolSystem& pools = TemplatePoolSystem::Instance();
    // Several screens share the coin template: the first one makes the pool, the others use it.
    if (!pools.PoolExists(particleTemplate))
        pools.CreatePool(particleTemplate, kSpawnCount, maxCount, parent);
}

int UIParticle::VisibleCount() const {
    if (particleTemplate < 0 || !TemplatePoolSystem::Initialized()) return 0;
    TemplatePoolSystem::Pool* pool = TemplatePoolSystem::Instance().FindPool(particleTemplate);
    return pool ? static_cast<int>(pool->outOfPool.size()) : 0;
}

void UIParticle::TakeParticles(int n, glm::vec2 screenPos) {
    _batch.clear();
    EnsurePool();
    if (particleTemplate < 0 || n <= 0) return;
    TemplatePoolSystem& pools = TemplatePoolSystem::Instance();
    TemplatePoolSystem::Pool* pool = pools.FindPool(particleTemplate);
    if (!pool) return;
    for (int i = 0; i < n; ++i) {
        // With the pool exhausted the oldest particle in flight is reused: finish its flight first
        // so its arrival is still counted and it is back in the queue before being handed out again.
        if (pool->inPoolCount() == 0 && static_cast<int>(pool->outOfPool.size()) > pool->outOfPoolLimit) {
            if (Entity* oldest = pool->outOfPool.front().Get()) Tweens::Kill(*oldest, true);
        }
        if (Entity* e = pools.GetObject(*pool)) _batch.push_back(e);
    }
    // Freshly activated particles have no layout yet: lay out once, then place them all.
    UiSystem::Of(GetScene()).UpdateLayout();
    for (Entity* e : _batch)
        if (UiRect* rect = e->GetComponent<UiRect>()) rect->SetScreenPosition(screenPos);
}

void UIParticle::Arrive(Entity* particle) {
    ++_count;
    _isUpdate = true;
    if (particle && TemplatePoolSystem::Initialized()) {
        Tweens::Kill(*particle);
        TemplatePoolSystem::Instance().Disable(*particle);
    }
}

void UIParticle::CreateParticle(int count, Action completed, Action eachOneCompleted) {
    if (originEntity && targetEntity) {
        CreateParticle(count, *originEntity, *targetEntity, std::move(completed),
                       std::move(eachOneCompleted));
        return;
    }
    if (count <= 0) {
        if (completed) completed();
        return;
    }
    // Without ends nothing can fly, but the caller still gets every arrival (coins are never lost).
    Log::Warning("UIParticle: no default origin or target; the burst is counted without a visual");
    _remainingCount = count;
    _completed = std::move(completed);
    _eachOneCompleted = std::move(eachOneCompleted);
    _count += count;
    _isUpdate = true;
}

void UIParticle::CreateParticle(int count, Entity& origin, Action completed, Action eachOneCompleted) {
    if (!targetEntity) {
        Log::Warning("UIParticle: no default target; the burst spreads only");
        _remainingCount = count;
        _completed = std::move(completed);
        _eachOneCompleted = std::move(eachOneCompleted);
        if (count <= 0) {
            _remainingCount = 0;
            if (_completed) _completed();
            return;
        }
        _count += count;
        _isUpdate = true;
        OnlySpread(count, origin);
        return;
    }
    CreateParticle(count, origin, *targetEntity, std::move(completed), std::move(eachOneCompleted));
}

void UIParticle::CreateParticle(int count, Entity& origin, Entity& target, Action completed,
                                Action eachOneCompleted) {
    if (count <= 0) {
        if (completed) completed();
        return;
    }
    _remainingCount = count;
    _completed = std::move(completed);
    _eachOneCompleted = std::move(eachOneCompleted);
    // The ends are read from the layout, which headless frames only compute on demand.
    UiSystem::Of(GetScene()).UpdateLayout();
    const glm::vec2 from = ScreenPos(origin);
    const glm::vec2 to = ScreenPos(target);
    const int flying = count < maxCount ? count : maxCount;
    TakeParticles(flying, from);
    for (int i = 0; i < count; ++i) {
        Entity* p = i < static_cast<int>(_batch.size()) ? _batch[static_cast<std::size_t>(i)] : nullptr;
        UiRect* rect = p ? p->GetComponent<UiRect>() : nullptr;
        if (!rect) {
            // Beyond the visible limit (or with no particle to show) the arrival still comes, a
            // little later than the flying ones would.
            Tweens::CreateSequence()
                .AppendInterval(Random::Engine().Range(0.7f, 1.0f))
                .AppendCallback([this] { Arrive(nullptr); })
                .SetTarget(*this);
            continue;
        }
        const glm::vec2 spreadTo = from + glm::vec2(Random::Engine().Range(-spread, spread),
                                                    Random::Engine().Range(-spread, spread));
        Handle<Entity> handle(p);
        Tweens::CreateSequence()
            .Append(Tweens::Move(*rect, spreadTo, Between(spreadTime)))
            .Append(Tweens::Move(*rect, to, Between(moveTime)))
            .AppendCallback([this, handle] { Arrive(handle.Get()); })
            .SetTarget(*this);
    }
}

void UIParticle::OnlySpread(int count, Entity& origin) {
    UiSystem::Of(GetScene()).UpdateLayout();
    const glm::vec2 from = ScreenPos(origin);
    TakeParticles(count < maxCount ? count : maxCount, from);
    for (Entity* p : _batch) {
        UiRect* rect = p->GetComponent<UiRect>();
        if (!rect) continue;
        const glm::vec2 spreadTo = from + glm::vec2(Random::Engine().Range(-spread, spread),
                                                    Random::Engine().Range(-spread, spread));
        Handle<Entity> handle(p);
        Tweens::Move(*rect, spreadTo, Between(spreadTime)).OnComplete([handle] {
            if (Entity* e = handle.Get(); e && TemplatePoolSystem::Initialized())
                TemplatePoolSystem::Instance().Disable(*e);
        });
    }
}

void UIParticle::OnLateUpdate() {
    if (!_isUpdate) return;
    _isUpdate = false;
    const int arrived = _count;
    _count = 0;
    for (int i = 0; i < arrived; ++i)
        if (_eachOneCompleted) _eachOneCompleted();
    _remainingCount -= arrived;
    if (_remainingCount <= 0) {
        _remainingCount = 0;
        // Cleared before the call so a completion that starts a new burst keeps its own callbacks.
        Action done = std::move(_completed);
        _completed = {};
        _eachOneCompleted = {};
        if (done) done();
    }
}

}  // namespace vesk
