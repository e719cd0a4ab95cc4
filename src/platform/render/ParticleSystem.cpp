/*
 * Spawns, moves and draws simple square particles. AdvanceFrame starts a waiting system and calls
 * Simulate, which ages the living particles and then emits new ones from the rate and the bursts.
 * Submit adds one textured rectangle to the draw list for each visible particle. Play resets the
 * emission clock that Simulate advances, and Stop ends emission while living particles may run out
 * their time. Particles are kept in world space, so they do not follow the system once emitted.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace rt {

RT_REGISTER_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
// Each system draws from its own generator so effects never shift the game's random sequence.
uint32_t g_nextSeed = 0x5eed;
}  // namespace

// Seeds are handed out in the order of waking, so a system's random draws depend on how many woke
// before it.
void ParticleSystem::Awake() { _random.Seed(g_nextSeed++); }

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    // Play-on-awake waits for the first frame, so that components that wake up after this one
    // (effects that switch it off) are heard first.
    _awaitingAutoPlay = _playOnAwake;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // With children, this system is reached only through the returned list; f is not called on it
    // separately.
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        ps._awaitingAutoPlay = false;
        // A system that is already playing is not restarted, though its waiting auto-play has been
        // cancelled above.
        if (ps._playing) return;
        ps._playing = true;
        ps._time = 0;
        ps._emitCarry = 0;
        ps._nextBurst = 0;
        // Simulate walks the bursts once per cycle with a single index, which works only in time
        // order. The stable sort keeps bursts of equal time in their given order.
        std::stable_sort(ps._bursts.begin(), ps._bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& ps) {
        ps._awaitingAutoPlay = false;
        ps._playing = false;
        if (clear) ps._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system still waiting for its first frame counts as alive, so it is not taken for finished
    // before it has started.
    if (_playing || (_awaitingAutoPlay && _playOnAwake) || !_particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->_playing || !ps->_particles.empty())) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the maximum are dropped, not postponed: with 98 alive and a limit of 100, a
    // burst of 5 adds 2.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const Transform& t = GetTransform();
    const Vector3 up = t.Up().Normalized(), right = t.Right().Normalized();
    Vector3 offset, dir;
    if (_shape == ParticleShape::Circle) {
        const float a = _random.Range(0.0f, 360.0f) * kDeg2Rad;
        dir = right * std::cos(a) + up * std::sin(a);
        // Area grows with the square of the radius, so the square root spreads particles evenly
        // over the disc: a draw of 0.25 lands at half the radius.
        offset = dir * (_shapeRadius * std::sqrt(_random.Value()));
    } else {
        // A cone about the up axis: the angle is its half-opening; particles start on its base.
        const float a = _random.Range(-_shapeAngle, _shapeAngle) * kDeg2Rad;
        dir = up * std::cos(a) + right * std::sin(a);
        offset = right * _random.Range(-_shapeRadius, _shapeRadius);
    }
    Particle p;
    p.position = t.Position() + offset;
    p.velocity = dir * _startSpeed;
    p.age = 0;
    // Submit divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, _startLifetime);
    p.size = _startSize;
    p.color = _randomColor ? Color::Lerp(_startColor, _startColor2, _random.Value()) : _startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is alive.
    const float g = -kGravity * _gravityModifier * dt;
    // Survivors slide down over the expired in the same array, which keeps their order and so the
    // order in which they are drawn.
    size_t n = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += g;
        p.position += p.velocity * dt;
        _particles[n++] = p;
    }
    _particles.resize(n);
    // Ageing comes before this check so that particles of a stopped system still move and expire.
    if (!_playing) return;

    _time += dt;
    // The fraction carries over between frames: 10 per second at 0.016 s adds 0.16, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12.
    _emitCarry += _rateOverTime * dt;
    const int fromRate = static_cast<int>(_emitCarry);
    _emitCarry -= fromRate;
    Emit(fromRate);
    // Bursts due by now (they are kept in time order); a looping system starts its next cycle
    // with them again.
    for (;;) {
        // Bursts timed after the duration never fire. At time 5.3 with a looping duration of 5,
        // the first pass fires those up to 5 and the second those up to 0.3 of the new cycle.
        const float cycleEnd = std::min(_time, _duration);
        while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time <= cycleEnd) Emit(_bursts[_nextBurst++].count);
        if (_time < _duration) break;
        if (!_looping) {
            _playing = false;
            break;
        }
        // Subtracting a zero duration would never bring the time below it, and the loop would not
        // end.
        if (_duration <= 0) break;
        _time -= _duration;
        _nextBurst = 0;
    }
}

void ParticleSystem::AdvanceFrame() {
    if (_awaitingAutoPlay) {
        _awaitingAutoPlay = false;
        // The setting is read again because it may have been switched off since OnEnable.
        if (_playOnAwake) Play(false);
    }
    Simulate(_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Submit(DrawContext& context) {
    if (_particles.empty()) return;
    Sprite* sprite = _sprite.Get();
    if (!sprite) {
        // The built-in sprite is stored, so later frames find it directly.
        _sprite.Set(Sprite::Builtin("SoftCircle"), "Builtin/SoftCircle");
        sprite = _sprite.Get();
        if (!sprite) return;
    }
    float depth = 0;
    context.ToScreen(GetTransform().Position(), &depth);
    // All particles share the system's own depth, so they sort as one group and keep their order
    // in the array.
    const SortKey key{_sortingLayer, _sortingOrder, depth};
    const float ppu = context.PixelsPerUnitAt(GetTransform().Position());
    // One texture for the whole system, at the largest start size: the particles then batch.
    const Texture* tex = sprite->TextureFor(_startSize * ppu, _startSize * ppu, &context.stats);
    const Rect view = context.camera.PixelRect();
    for (const Particle& p : _particles) {
        const float life = p.age / p.lifetime;
        Color c = p.color;
        // The tint runs from white to the end colour: with an end alpha of 0, a particle halfway
        // through its life has half its alpha.
        if (_colorOverLifetime) c = c * Color::Lerp(Color::White(), _endColor, life);
        if (c.a <= 0) continue;
        const Vector2 s = context.ToScreen(p.position);
        const float half = p.size * ppu * 0.5f;
        // Half the size is included in the test, so a particle is skipped only once its whole
        // square is outside the view.
        if (s.x + half < view.x || s.x - half > view.xMax() || s.y + half < view.y || s.y - half > view.yMax()) continue;
        context.list.AddRect(tex, {s.x - half, s.y - half, 2 * half, 2 * half}, {0, 0, 1, 1}, c, key);
    }
}

// Only settings are visited; running state such as the clock, the emission carry and the living
// particles is left out.
void ParticleSystem::Fields(FieldVisitor& v) {
    v("duration", _duration);
    v("looping", _looping);
    v("playOnAwake", _playOnAwake);
    v("startLifetime", _startLifetime);
    v("startSpeed", _startSpeed);
    v("startSize", _startSize);
    v("startColor", _startColor);
    v("startColor2", _startColor2);
    v("randomColor", _randomColor);
    v("gravityModifier", _gravityModifier);
    v("maxParticles", _maxParticles);
    v("useUnscaledTime", _useUnscaledTime);
    v("rateOverTime", _rateOverTime);
    v("bursts", _bursts);
    v("shape", _shape);
    v("shapeAngle", _shapeAngle);
    v("shapeRadius", _shapeRadius);
    v("colorOverLifetime", _colorOverLifetime);
    v("endColor", _endColor);
    v("sprite", _sprite);
    v("sortingLayer", _sortingLayer);
    v("sortingOrder", _sortingOrder);
}

}  // namespace rt
