#pragma once
// Particles: emitted in bursts at set times and at a rate over time, each with a start lifetime,
// speed, size and colour, pulled by gravity, faded over their life, drawn as tinted sprite quads
// (a soft circle unless set). Simulated once per frame on game time (or unscaled time).
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace rt {

enum class ParticleShape : int { Circle = 0, Cone = 1 };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

class ParticleSystem : public Renderable {
    RT_COMPONENT(ParticleSystem)
public:
    // Children's particle systems follow when withChildren.
    void Play(bool withChildren = true);
    // Stops emitting; the living particles run out unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Throws count particles now (playing or not).
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing or with living particles (in its children too when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Advances by dt seconds (the renderer calls it each frame with the right clock).
    void Simulate(float dt);

    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float s) { _startLifetime = s; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float s) { _startSpeed = s; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float s) { _startSize = s; }
    Color StartColor() const { return _startColor; }
    // A constant start colour (random between two: SetStartColorRange).
    void SetStartColor(Color c) { _startColor = c; _randomColor = false; }
    void SetStartColorRange(Color a, Color b) { _startColor = a; _startColor2 = b; _randomColor = true; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    float Duration() const { return _duration; }
    void SetDuration(float d) { _duration = d; }
    bool Looping() const { return _looping; }
    void SetLooping(bool on) { _looping = on; }
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float r) { _rateOverTime = r; }
    std::vector<ParticleBurst>& Bursts() { return _bursts; }
    void SetGravityModifier(float g) { _gravityModifier = g; }
    void SetShape(ParticleShape shape, float angle, float radius) { _shape = shape; _shapeAngle = angle; _shapeRadius = radius; }
    // Colour over lifetime: the start colour times a blend from white to endColor.
    void SetColorOverLifetime(bool on, Color endColor = Color{1, 1, 1, 0}) { _colorOverLifetime = on; _endColor = endColor; }
    void SetUseUnscaledTime(bool on) { _useUnscaledTime = on; }
    bool UseUnscaledTime() const { return _useUnscaledTime; }

    void Awake() override;
    void OnEnable() override;
    void AdvanceFrame() override;
    void Submit(DrawContext& context) override;
    void Fields(FieldVisitor& v) override;

private:
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    void Spawn();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    // Main settings.
    float _duration = 5;
    bool _looping = true;
    bool _playOnAwake = true;
    float _startLifetime = 5;
    float _startSpeed = 5;
    float _startSize = 1;
    Color _startColor = Color::White();
    Color _startColor2 = Color::White();
    bool _randomColor = false;
    float _gravityModifier = 0;
    int _maxParticles = 1000;
    bool _useUnscaledTime = false;
    // Emission.
    float _rateOverTime = 10;
    std::vector<ParticleBurst> _bursts;
    // Shape: circle (all directions in the plane) or cone about the local up axis.
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeAngle = 25;
    float _shapeRadius = 1;
    // Colour over lifetime.
    bool _colorOverLifetime = false;
    Color _endColor{1, 1, 1, 0};  // fades out
    AssetRef<Sprite> _sprite;

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _awaitingAutoPlay = false;
    float _time = 0;           // into the current cycle
    float _emitCarry = 0;      // fractional particles owed by the rate
    size_t _nextBurst = 0;
    RandomGenerator _random;
};

}  // namespace rt
