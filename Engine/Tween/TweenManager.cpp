/*
 * Runs tweens from a pool of records: creation takes a free slot, Animate adds the frame time and
 * moves each tween to its new time, and finished or killed records are recycled at the end of that
 * step. Goto computes a tween's progress and Apply writes it to the target; a sequence does the
 * same for its children through GotoSequence. Stopping a tween only changes its state, and its
 * slot stays taken until Compact runs, so callbacks may create, kill or complete tweens in the
 * middle of a step. Ids carry the slot's generation and the manager's serial, and Find turns away
 * stale ones.
 */
#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/IFillAmount.h"

namespace Engine::Tween {

namespace {

// The manager constructed last; handles reach it through Instance().
TweenManager* instance = nullptr;
// Incremented before use, so the first manager gets serial 1 and a default TweenId, with manager
// 0, does not match it.
std::uint32_t lastSerial = 0;

// A time past every end: "jump to the end".
constexpr float kEnd = std::numeric_limits<float>::infinity();
// Frame times summed in floats land a hair short of round durations; this much counts as there.
constexpr float kEpsilon = 1e-5f;
constexpr std::size_t kInitialSlots = 64;

float NonNegative(const float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;  // NaN too
}

// Exactly `b` at the end; past it on the way where a curve overshoots (Back, Elastic).
template <class T>
T Lerp(const T& a, const T& b, const float p) {
    // The test for 1 is needed because a + (b - a) can miss b by a rounding error.
    return p == 1.0f ? b : a + (b - a) * p;
}

// Tells a weak_ptr that never had an owner from one whose owner has died; expired() is true for
// both. Two pointers that do not order before each other share the same ownership, here none.
bool IsEmpty(const std::weak_ptr<const char>& life) {
    const std::weak_ptr<const char> empty;
    return !life.owner_before(empty) && !empty.owner_before(life);
}

// A tween given a life stops silently once that expires; one given none runs on.
void WatchLife(TweenRecord& tween, std::weak_ptr<const char> life) {
    // Must come before the move on the next line, which leaves `life` empty.
    tween.watchesLife = !IsEmpty(life);
    tween.life = std::move(life);
}

// Not inside a sequence (which drives its own) and neither killed nor completed.
bool RunsOnItsOwn(const TweenRecord& tween) {
    return tween.parent == TweenId::kNone && tween.state == TweenState::Alive;
}

// The curve between p1 and p2, with p0 and p3 shaping the tangents: t = 0 gives p1 and t = 1 gives
// p2.
Math::Vector3 CatmullRom(const Math::Vector3& p0, const Math::Vector3& p1, const Math::Vector3& p2,
                         const Math::Vector3& p3, const float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Turns the points into a polyline and the running length at each of its vertices. Both arrays
// have the same size and at least one entry, since points[0] is the start position; PathPoint
// relies on that.
void BuildPath(TweenRecord& tween) {
    const auto& p = tween.points;
    tween.samples.clear();
    // Two points have no neighbours to bend the curve, so they stay a straight segment.
    if (tween.pathType == PathType::Linear || p.size() < 3) {
        tween.samples.assign(p.begin(), p.end());
    } else {
        const std::size_t last = p.size() - 1;
        for (std::size_t i = 0; i < last; ++i) {
            // The ends are extended by mirroring, so the curve starts and ends on its points.
            const Math::Vector3 before = i > 0 ? p[i - 1] : 2.0f * p[0] - p[1];
            const Math::Vector3 after = i + 2 <= last ? p[i + 2] : 2.0f * p[last] - p[last - 1];
            // j stops short of the resolution because t = 1 is the next segment's first sample;
            // the last point is added once after the loop. Three points at resolution 10 give 2 *
            // 10 + 1 = 21 samples.
            for (int j = 0; j < tween.resolution; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(tween.resolution);
                tween.samples.push_back(CatmullRom(before, p[i], p[i + 1], after, t));
            }
        }
        tween.samples.push_back(p[last]);
    }
    tween.lengths.clear();
    float length = 0.0f;
    for (std::size_t i = 0; i < tween.samples.size(); ++i) {
        if (i > 0) length += glm::distance(tween.samples[i - 1], tween.samples[i]);
        tween.lengths.push_back(length);
    }
}

// Constant speed: progress is a share of the polyline's length.
Math::Vector3 PathPoint(const TweenRecord& tween, const float p) {
    const auto& s = tween.samples;
    // A path of one point, or of points that all coincide, has length 0 and returns here, so the
    // clamp below gets a valid range. Progress beyond 0 or 1 from an overshooting curve is held at
    // the path's ends.
    if (p >= 1.0f || tween.lengths.back() <= 0.0f) return s.back();
    if (p <= 0.0f) return s.front();
    const float distance = p * tween.lengths.back();
    // Finds the first vertex beyond the distance. With lengths 0, 3, 10 and p = 0.5 the distance
    // is 5, k is 2 and f is (5 - 3) / 7, about 0.29 of the way along the second segment.
    const auto upper = std::upper_bound(tween.lengths.begin(), tween.lengths.end(), distance);
    const std::size_t k = std::clamp<std::size_t>(upper - tween.lengths.begin(), 1, s.size() - 1);
    const float segment = tween.lengths[k] - tween.lengths[k - 1];
    const float f = segment > 0.0f ? (distance - tween.lengths[k - 1]) / segment : 1.0f;
    return glm::mix(s[k - 1], s[k], std::clamp(f, 0.0f, 1.0f));
}

// Blends between the offsets ShakeRotation prepared, spaced evenly over the progress. With n = 4
// and p = 0.6, x is 2.4, so the result lies 0.4 of the way from sample 2 to sample 3. Both ends
// give zero, so the shake finishes on the starting rotation.
Math::Vector3 ShakeOffset(const TweenRecord& tween, const float p) {
    const std::size_t n = tween.samples.size() - 1;
    if (p >= 1.0f || p <= 0.0f) return Math::Vector3{0.0f};
    const float x = p * static_cast<float>(n);
    // The product can round up to n when p is just below 1; the limit keeps k + 1 inside the
    // array.
    const std::size_t k = std::min(static_cast<std::size_t>(x), n - 1);
    return glm::mix(tween.samples[k], tween.samples[k + 1], x - static_cast<float>(k));
}

// The next vibration swings back across the start, turned by up to `degrees`.
Math::Vector3 Swing(const Math::Vector3& direction, const float degrees) {
    Math::Vector3 axis = glm::cross(direction, Math::Random::OnUnitSphere());
    // The cross product vanishes when the random vector is parallel to the direction. Right is
    // tried next, and if the direction lies along Right too, Up is perpendicular to it.
    if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, Math::Right);
    if (glm::length(axis) < 1e-4f) axis = Math::Up;
    const Math::Quaternion turn = Math::AngleAxis(Math::Random::Range(-degrees, degrees), axis);
    return glm::normalize(turn * -direction);
}

Math::Quaternion ShortestSlerp(const Math::Quaternion& from, const Math::Quaternion& to,
                               const float p) {
    if (p >= 1.0f) return to;
    // A quaternion and its negation are the same rotation; a negative dot product means the
    // negated one is nearer. A turn from 0 to 270 degrees about one axis therefore goes 90 degrees
    // the other way.
    const Math::Quaternion near = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, near, p));
}

}  // namespace

// Fills the pool up front and becomes the current instance, replacing an earlier manager that may
// still exist.
TweenManager::TweenManager() : _serial(++lastSerial) {
    _records.reserve(kInitialSlots);
    _free.reserve(kInitialSlots);
    _active.reserve(kInitialSlots);
    for (std::size_t i = 0; i < kInitialSlots; ++i) {
        _records.push_back(std::make_unique<TweenRecord>());
        // Room for the usual callbacks, a jump-and-turn sequence's three tweens and a belt
        // path, so the slots handed out in play grow nothing.
        _records.back()->onComplete.reserve(2);
        _records.back()->children.reserve(3);
        _records.back()->points.reserve(8);
        _records.back()->samples.reserve(64);
        _records.back()->lengths.reserve(64);
        // Pushed in descending order, so that taking from the back hands out slots 0, 1, 2 and so
        // on.
        _free.push_back(static_cast<std::uint32_t>(kInitialSlots - 1 - i));
    }
    instance = this;
}

TweenManager::~TweenManager() {
    // A newer manager may have taken over already; destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

TweenManager* TweenManager::Instance() {
    return instance;
}

void TweenManager::Animate(const float deltaTime) {
    const float dt = NonNegative(deltaTime);
    // Tweens started by callbacks during this step wait for the next frame.
    const std::size_t count = _active.size();
    // Walks by position, since a callback that creates a tween can reallocate _active and
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        TweenRecord& tween = At(index);
        // Skips sequence children, which their parent advances, and tweens that an earlier
        // callback in this step has stopped.
        if (!RunsOnItsOwn(tween)) continue;
        tween.elapsed += dt;
        Advance(index, tween.elapsed);
    }
    // Recycling waits until the loop is over: positions in _active hold still during it, and no
    // slot is reused while a callback of its tween is running.
    Compact();
}

// Ends the tweens without completing them, so no end value is written and no completion callback
// runs.
void TweenManager::SceneUnloading(Core::Scene& /*scene*/) {
    KillAll(false);
}

// --- creation ------------------------------------------------------------------------------

std::uint32_t TweenManager::Create(const TweenKind kind, const float duration) {
    std::uint32_t index;
    if (_free.empty()) {
        index = static_cast<std::uint32_t>(_records.size());
        _records.push_back(std::make_unique<TweenRecord>());
    } else {
        index = _free.back();
        _free.pop_back();
    }
    // Resets a reused slot. The from and to values are left as they were, because the creating
    // method sets the target value and Capture the start; Recycle has emptied the lists and
    // callbacks.
    TweenRecord& tween = At(index);
    tween.state = TweenState::Alive;
    tween.kind = kind;
    tween.ease = _defaultEase;
    tween.loopType = LoopType::Restart;
    tween.started = false;
    tween.watchesLife = false;
    tween.parent = TweenId::kNone;
    tween.loops = 1;
    tween.delay = 0.0f;
    tween.duration = NonNegative(duration);
    tween.elapsed = 0.0f;
    tween.key = nullptr;
    tween.transform = nullptr;
    tween.fill = nullptr;
    tween.jumpPower = 0.0f;
    tween.jumps = 1;
    tween.pathType = PathType::Linear;
    tween.resolution = 10;
    tween.lastStart = 0.0f;
    _active.push_back(index);
    return index;
}

// Common start of the tweens on a transform. The transform's address is the key Kill matches by,
// and the object's life token lets a step notice that the object is gone before it touches the
// pointer.
std::uint32_t TweenManager::CreateOn(const TweenKind kind, Core::Transform& target,
                                     const float duration) {
    const std::uint32_t index = Create(kind, duration);
    TweenRecord& tween = At(index);
    tween.transform = &target;
    tween.key = &target;
    tween.life = target.GetObject().Life();
    tween.watchesLife = true;
    return index;
}

TweenId TweenManager::IdOf(const std::uint32_t index) const {
    return TweenId{index, At(index).generation, _serial};
}

TweenHandle TweenManager::Move(Core::Transform& target, const Math::Vector3& end,
                               const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::Move, target, duration);
    At(index).to = end;
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::LocalMove(Core::Transform& target, const Math::Vector3& end,
                                    const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::LocalMove, target, duration);
    At(index).to = end;
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::LocalJump(Core::Transform& target, const Math::Vector3& end,
                                    const float jumpPower, const int numJumps,
                                    const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::LocalJump, target, duration);
    TweenRecord& tween = At(index);
    tween.to = end;
    tween.jumpPower = jumpPower;
    // At least one jump, so zero or negative counts still give a single arc.
    tween.jumps = std::max(1, numJumps);
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::LocalPath(Core::Transform& target,
                                    const std::span<const Math::Vector3> points,
                                    const float duration, const PathType type,
                                    const PathMode /*mode*/, const int resolution) {
    const std::uint32_t index = CreateOn(TweenKind::LocalPath, target, duration);
    TweenRecord& tween = At(index);
    tween.pathType = type;
    tween.resolution = std::max(1, resolution);
    tween.points.clear();
    tween.points.push_back(Math::Vector3{0.0f});  // the start, read when the tween starts
    tween.points.insert(tween.points.end(), points.begin(), points.end());
    // Sized now so that starting the tween allocates nothing.
    const std::size_t samples = type == PathType::Linear
                                    ? tween.points.size()
                                    : (tween.points.size() - 1) * tween.resolution + 1;
    // A start plus three given points at resolution 10 reserves 3 * 10 + 1 = 31 samples on a
    // smooth path, the number BuildPath will add.
    tween.samples.reserve(samples);
    tween.lengths.reserve(samples);
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::Rotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                                 const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::Rotate, target, duration);
    // The angles become one orientation here, so whole extra turns are lost and the tween takes
    // the shortest way round.
    At(index).toRotation = Math::Euler(eulerDegrees);
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::LocalRotate(Core::Transform& target, const Math::Vector3& eulerDegrees,
                                      const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::LocalRotate, target, duration);
    At(index).toRotation = Math::Euler(eulerDegrees);
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::Scale(Core::Transform& target, const Math::Vector3& end,
                                const float duration) {
    const std::uint32_t index = CreateOn(TweenKind::Scale, target, duration);
    At(index).to = end;
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::ShakeRotation(Core::Transform& target, const float duration,
                                        const Math::Vector3& strength, const int vibrato,
                                        const float randomness, const bool fadeOut) {
    const std::uint32_t index = CreateOn(TweenKind::ShakeRotation, target, duration);
    TweenRecord& tween = At(index);
    // The vibrations make their own rhythm; an ease would bunch them up.
    tween.ease = Ease::Linear;
    // vibrato counts vibrations per second: 10 over 0.5 seconds gives n = 5. The minimum of 2
    // leaves at least one sample between the two resting ends.
    const int n = std::max(
        2, static_cast<int>(std::lround(static_cast<float>(vibrato) * NonNegative(duration))));
    // n + 1 samples, of which the loop fills only 1 to n - 1; the first and last stay zero. With n
    // = 5 and fading on, the inner ones are scaled by 0.8, 0.6, 0.4 and 0.2.
    tween.samples.assign(static_cast<std::size_t>(n) + 1, Math::Vector3{0.0f});
    Math::Vector3 direction = Math::Random::OnUnitSphere();
    for (int i = 1; i < n; ++i) {
        if (i > 1) direction = Swing(direction, std::clamp(randomness, 0.0f, 180.0f));
        const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        // A unit direction keeps every axis within its strength.
        tween.samples[i] = strength * direction * fade;
    }
    return TweenHandle(IdOf(index));
}

TweenHandle TweenManager::FillAmount(IFillAmount& target, const float end, const float duration,
                                     std::weak_ptr<const char> life) {
    const std::uint32_t index = Create(TweenKind::Fill, duration);
    TweenRecord& tween = At(index);
    tween.fill = &target;
    // Kill compares addresses, and this one is the IFillAmount base's, which can differ from that
    // of the object implementing it.
    tween.key = static_cast<const void*>(&target);
    tween.to.x = end;
    WatchLife(tween, std::move(life));
    return TweenHandle(IdOf(index));
}

// Drives a plain number through the two functions. `target` serves only as the key for Kill and is
// not dereferenced; a null one leaves the tween out of reach of Kill by target, though its handle
// and KillAll still stop it.
TweenHandle TweenManager::To(const void* target, std::function<float()> getter,
                             std::function<void(float)> setter, const float end,
                             const float duration, std::weak_ptr<const char> life) {
    const std::uint32_t index = Create(TweenKind::Float, duration);
    TweenRecord& tween = At(index);
    tween.key = target;
    tween.getter = std::move(getter);
    tween.setter = std::move(setter);
    tween.to.x = end;
    WatchLife(tween, std::move(life));
    return TweenHandle(IdOf(index));
}

Sequence TweenManager::CreateSequence() {
    // Starts with length 0 and grows with each insertion. Left empty, it completes on the first
    // step at or past its delay.
    return Sequence(IdOf(Create(TweenKind::Sequence, 0.0f)));
}

// --- handles -------------------------------------------------------------------------------

TweenRecord* TweenManager::Find(const TweenId id) const {
    if (id.manager != _serial || id.index >= _records.size()) return nullptr;
    TweenRecord& tween = At(id.index);
    if (tween.generation != id.generation || tween.state != TweenState::Alive) return nullptr;
    return &tween;
}

bool TweenManager::IsActive(const TweenId id) const {
    return Find(id) != nullptr;
}

void TweenManager::WithEase(const TweenId id, const Ease ease) {
    if (TweenRecord* tween = Find(id)) tween->ease = ease;
}

void TweenManager::SetDelay(const TweenId id, const float seconds) {
    TweenRecord* tween = Find(id);
    if (!tween) return;
    // The sequence's length and the starts of later children were worked out from this delay at
    // insertion, so a change now would put the timeline out of step.
    if (tween->parent != TweenId::kNone) {
        Platform::Log::Warning("A tween's delay cannot change once it is in a sequence");
        return;
    }
    tween->delay = NonNegative(seconds);
}

void TweenManager::WithLoops(const TweenId id, const int loops, const LoopType type) {
    TweenRecord* tween = Find(id);
    if (!tween || tween->kind == TweenKind::Sequence) return;
    if (tween->parent != TweenId::kNone) {
        Platform::Log::Warning("A tween's loops cannot change once it is in a sequence");
        return;
    }
    // Zero loops would give a total length of 0, so it counts as one; negative means endless.
    tween->loops = loops == 0 ? 1 : loops;
    tween->loopType = type;
}

void TweenManager::AddOnComplete(const TweenId id, Callback callback) {
    TweenRecord* tween = Find(id);
    // An empty callback is dropped here, so Finish need not test for one.
    if (tween && callback) tween->onComplete.push_back(std::move(callback));
}

void TweenManager::Kill(const TweenId id, const bool complete) {
    if (Find(id)) Stop(id.index, complete);
}

float TweenManager::Duration(const TweenId id) const {
    const TweenRecord* tween = Find(id);
    return tween ? tween->duration : 0.0f;
}

// True when the id names a live sequence that can still grow. A nested one is closed because its
// parent has already recorded its span.
bool TweenManager::CanInsert(const TweenId sequence) const {
    const TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence) return false;
    if (s->started || s->parent != TweenId::kNone) {
        Platform::Log::Warning("A sequence takes tweens only before it starts or is nested");
        return false;
    }
    return true;
}

// Puts a tween on the timeline and takes it out of the manager's own stepping. Starts never
// decrease along `children`: an append starts at the current end, a join at the last start.
// Appending 1 second, joining 0.5 and appending 2 gives starts 0, 0 and 1 and a length of 3.
void TweenManager::Insert(const TweenId sequence, const TweenId tween, const bool join) {
    TweenRecord* child = Find(tween);
    if (!child || sequence.index == tween.index || !CanInsert(sequence)) return;
    if (child->parent != TweenId::kNone) {
        Platform::Log::Warning("A tween can belong to one sequence only");
        return;
    }
    TweenRecord& s = At(sequence.index);
    child->parent = sequence.index;
    // The tween may have run for a few frames on its own. Clearing `started` makes a plain tween
    // read its start value again when the sequence reaches it.
    child->elapsed = 0.0f;
    child->started = false;
    // An endless child would leave the sequence without an end, so it plays once.
    if (child->loops < 0) child->loops = 1;
    const float start = join ? s.lastStart : s.duration;
    s.children.push_back({tween.index, start});
    s.lastStart = start;
    s.duration = std::max(s.duration, start + child->Span());
}

void TweenManager::AppendWait(const TweenId sequence, const float seconds) {
    if (!CanInsert(sequence)) return;
    TweenRecord& s = At(sequence.index);
    // A join after the wait starts together with the wait, an append after it. In a 1 second
    // sequence, a wait of 0.5 makes a join start at 1 and an append at 1.5.
    s.lastStart = s.duration;
    s.duration += NonNegative(seconds);
}

void TweenManager::AppendCall(const TweenId sequence, Callback callback) {
    // Checked before the record is created: if Insert refused it afterwards, the callback tween
    // would run on its own in the next step.
    if (!callback || !CanInsert(sequence)) return;
    const std::uint32_t index = Create(TweenKind::Callback, 0.0f);
    At(index).onComplete.push_back(std::move(callback));
    Insert(sequence, IdOf(index), false);
}

// --- killing -------------------------------------------------------------------------------

int TweenManager::Kill(const void* target, const bool complete) {
    if (!target) return 0;
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        if (RunsOnItsOwn(At(index))) killed += KillTargeting(index, target, complete);
    }
    return killed;
}

// Kills the tween if it is on `target`, or else, in a sequence, the tweens on `target` inside it.
int TweenManager::KillTargeting(const std::uint32_t index, const void* target,
                                const bool complete) {
    const TweenRecord& tween = At(index);
    if (tween.key == target) {
        Stop(index, complete);
        return 1;
    }
    return tween.kind == TweenKind::Sequence ? KillChildren(index, target, complete) : 0;
}

// Only the matching tweens stop; the sequence runs on with the rest.
int TweenManager::KillChildren(const std::uint32_t sequence, const void* target,
                               const bool complete) {
    int killed = 0;
    // Each pass looks the child up again, because completing one runs callbacks, and these may add
    // to the list while the sequence has not started.
    for (std::size_t i = 0; i < At(sequence).children.size(); ++i) {
        const std::uint32_t index = At(sequence).children[i].index;
        if (At(index).state == TweenState::Alive) killed += KillTargeting(index, target, complete);
    }
    return killed;
}

int TweenManager::KillAll(const bool complete) {
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        if (!RunsOnItsOwn(At(index))) continue;
        // A sequence counts as one however many tweens it holds, unlike in Kill by target, which
        // counts each matching child.
        ++killed;
        Stop(index, complete);
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const std::uint32_t index : _active) {
        if (RunsOnItsOwn(At(index))) ++count;
    }
    return count;
}

void TweenManager::Stop(const std::uint32_t index, const bool complete) {
    // Sent to its end a tween either completes or has lost its target; it never runs on.
    if (complete) {
        Advance(index, kEnd);
    } else {
        MarkKilled(index);
    }
}

// Moves a tween to `time` and settles the outcome: a lost target kills it without callbacks, a
// completed run goes on to Finish.
void TweenManager::Advance(const std::uint32_t index, const float time) {
    const Step step = Goto(index, time);
    if (At(index).state != TweenState::Alive) return;  // a callback inside stopped it
    if (step == Step::Lost) MarkKilled(index);
    if (step == Step::Completed) Finish(index);
}

// Kills a tween and, for a sequence, its live descendants at every depth. Children that have
// already completed keep their state, and no callback runs.
void TweenManager::MarkKilled(const std::uint32_t index) {
    TweenRecord& tween = At(index);
    tween.state = TweenState::Killed;
    for (const TweenRecord::Child& child : tween.children) {
        if (At(child.index).state == TweenState::Alive) MarkKilled(child.index);
    }
}

void TweenManager::Finish(const std::uint32_t index) {
    TweenRecord& tween = At(index);
    // Marked first, so a callback that kills or completes this tween does nothing more. A
    // throwing callback is reported and the next one still runs.
    tween.state = TweenState::Completed;
    // By index: a callback may attach nothing here (the tween is no longer alive), but it may
    // create tweens; records never move, so `tween` stays valid.
    for (std::size_t i = 0; i < tween.onComplete.size(); ++i) {
        try {
            tween.onComplete[i]();
        } catch (...) {
            Core::ReportCallbackThrow(TargetObject(index), "A tween's completion callback");
        }
    }
}

// Finds the object to name when a callback throws: the tween's own, or for a sequence the first
// child with a live one. The life is tested before the transform is dereferenced, as the object
// may already be destroyed. Fill and number tweens have no object and give null.
Core::Object* TweenManager::TargetObject(const std::uint32_t index) const {
    const TweenRecord& tween = At(index);
    if (tween.transform && !(tween.watchesLife && tween.life.expired()))
        return &tween.transform->GetObject();
    for (const TweenRecord::Child& child : tween.children) {
        if (Core::Object* object = TargetObject(child.index)) return object;
    }
    return nullptr;
}

// --- stepping ------------------------------------------------------------------------------

bool TweenManager::TargetAlive(const TweenRecord& tween) const {
    return !tween.watchesLife || !tween.life.expired();
}

// Moves one tween to a time counted from its creation or, in a sequence, from its slot on the
// timeline; its own delay is still included. kEnd skips the delay and any remaining loops. Nothing
// is marked completed here: the caller runs Finish.
TweenManager::Step TweenManager::Goto(const std::uint32_t index, const float time) {
    TweenRecord& tween = At(index);
    if (tween.kind == TweenKind::Sequence) return GotoSequence(index, time);
    // Tested before the delay, so a tween that is still waiting also ends once its target is gone.
    if (!TargetAlive(tween)) return Step::Lost;
    const bool toEnd = time >= kEnd;
    const float t = time - tween.delay;
    if (!toEnd && t < 0.0f) return Step::Running;
    // Reading the start value this late lets a tween continue from wherever the target is after
    // its delay or after the tweens before it.
    if (!tween.started) {
        Capture(tween);
        tween.started = true;
    }
    if (tween.kind == TweenKind::Callback) return Step::Completed;

    const bool endless = tween.loops < 0;
    const float total = tween.duration * static_cast<float>(endless ? 1 : tween.loops);
    // The end is applied directly instead of through the curve, so the final value is exact.
    // Endless tweens get here only through kEnd.
    if (toEnd || (!endless && t >= total - kEpsilon)) {
        const bool backAtStart =
            tween.loopType == LoopType::Yoyo && !endless && tween.loops % 2 == 0;
        Apply(tween, backAtStart ? 0.0f : 1.0f);
        return Step::Completed;
    }
    // Only an endless tween of no length gets this far; it holds the end value, and the division
    // below is avoided.
    if (tween.duration <= 0.0f) {
        Apply(tween, 1.0f);
        return Step::Running;
    }
    // The whole part is the loop number and the rest the place in it. At t = 2.5 with a duration
    // of 2 that is loop 1, fraction 0.25, which yoyo turns into 0.75.
    const float loop = std::floor(t / tween.duration);
    float fraction = std::clamp(t / tween.duration - loop, 0.0f, 1.0f);
    if (tween.loopType == LoopType::Yoyo && std::fmod(loop, 2.0f) == 1.0f)
        fraction = 1.0f - fraction;
    // The curve is applied after the reversal, so a backward loop retraces the forward one
    // exactly.
    Apply(tween, Evaluate(tween.ease, fraction));
    return Step::Running;
}

// Steps the children in the order they were added, which is also the order of their starts, so an
// earlier tween has written its value before a later one captures it.
TweenManager::Step TweenManager::GotoSequence(const std::uint32_t index, const float time) {
    TweenRecord& sequence = At(index);
    const bool toEnd = time >= kEnd;
    const float t = time - sequence.delay;
    if (!toEnd && t < 0.0f) return Step::Running;
    sequence.started = true;
    const bool finishing = toEnd || t >= sequence.duration - kEpsilon;
    for (std::size_t i = 0; i < sequence.children.size(); ++i) {
        const TweenRecord::Child child = sequence.children[i];
        if (At(child.index).state != TweenState::Alive) continue;
        // Once the sequence is at its end each remaining child is sent to its own end, so rounding
        // cannot leave one just short of finishing.
        const float local = finishing ? kEnd : t - child.start;
        if (local < 0.0f) continue;
        const Step step = Goto(child.index, local);
        // One lost target ends the whole timeline: its callbacks would act on a ghost.
        if (step == Step::Lost) return Step::Lost;
        // The state is tested again because Goto may have run callbacks, in a nested sequence or a
        // setter, that stopped this child.
        if (step == Step::Completed && At(child.index).state == TweenState::Alive)
            Finish(child.index);
        // A callback stopped this sequence. The result no longer matters, since the callers check
        // the state before acting on it.
        if (sequence.state != TweenState::Alive) return Step::Running;
    }
    return finishing ? Step::Completed : Step::Running;
}

// Reads the start value in the same space Apply writes to. It runs when the tween starts, not when
// it is created.
void TweenManager::Capture(TweenRecord& tween) const {
    switch (tween.kind) {
        case TweenKind::Move:
            tween.from = tween.transform->Position();
            break;
        case TweenKind::LocalMove:
        case TweenKind::LocalJump:
            tween.from = tween.transform->LocalPosition();
            break;
        case TweenKind::LocalPath:
            // Replaces the placeholder LocalPath put first; the polyline can be built only now
            // that the start is known.
            tween.points.front() = tween.transform->LocalPosition();
            BuildPath(tween);
            break;
        case TweenKind::Rotate:
            tween.fromRotation = tween.transform->Rotation();
            break;
        case TweenKind::LocalRotate:
        case TweenKind::ShakeRotation:
            tween.fromRotation = tween.transform->LocalRotation();
            break;
        case TweenKind::Scale:
            tween.from = tween.transform->LocalScale();
            break;
        case TweenKind::Fill:
            tween.from.x = tween.fill->FillAmount();
            break;
        case TweenKind::Float:
            tween.from.x = tween.getter ? tween.getter() : 0.0f;
            break;
        case TweenKind::Callback:
        case TweenKind::Sequence:
            break;
    }
}

// Writes progress p to the target. Curves that overshoot pass values below 0 or above 1: Lerp
// follows them, while paths and shakes hold at their ends and rotations stop at the end value.
void TweenManager::Apply(TweenRecord& tween, const float p) const {
    Core::Transform* const target = tween.transform;
    switch (tween.kind) {
        case TweenKind::Move:
            target->SetPosition(Lerp(tween.from, tween.to, p));
            break;
        case TweenKind::LocalMove:
            target->SetLocalPosition(Lerp(tween.from, tween.to, p));
            break;
        case TweenKind::LocalJump: {
            Math::Vector3 position = Lerp(tween.from, tween.to, p);
            if (p > 0.0f && p < 1.0f) {
                // Each jump is a parabola over the straight line, jumpPower high at its middle.
                const float phase = p * static_cast<float>(tween.jumps);
                // The place within the current jump. With 2 jumps and p = 0.25, phase and f are
                // 0.5 and the added height is jumpPower * 4 * 0.5 * 0.5, the full jumpPower.
                const float f = phase - std::floor(phase);
                position.y += tween.jumpPower * 4.0f * f * (1.0f - f);
            }
            target->SetLocalPosition(position);
            break;
        }
        case TweenKind::LocalPath:
            target->SetLocalPosition(PathPoint(tween, p));
            break;
        case TweenKind::Rotate:
            target->SetRotation(ShortestSlerp(tween.fromRotation, tween.toRotation, p));
            break;
        case TweenKind::LocalRotate:
            target->SetLocalRotation(ShortestSlerp(tween.fromRotation, tween.toRotation, p));
            break;
        case TweenKind::Scale:
            target->SetLocalScale(Lerp(tween.from, tween.to, p));
            break;
        case TweenKind::ShakeRotation:
            // The offset turns on top of the captured rotation, not the current one, so successive
            // steps do not add up.
            target->SetLocalRotation(tween.fromRotation * Math::Euler(ShakeOffset(tween, p)));
            break;
        case TweenKind::Fill:
            tween.fill->SetFillAmount(Lerp(tween.from.x, tween.to.x, p));
            break;
        case TweenKind::Float:
            if (tween.setter) tween.setter(Lerp(tween.from.x, tween.to.x, p));
            break;
        case TweenKind::Callback:
        case TweenKind::Sequence:
            break;
    }
}

// --- recycling -----------------------------------------------------------------------------

void TweenManager::Recycle(const std::uint32_t index) {
    TweenRecord& tween = At(index);
    for (const TweenRecord::Child& child : tween.children)
        Recycle(child.index);
    tween.state = TweenState::Free;
    // From here on, handles to the old tween no longer match the slot, even after it is handed out
    // again.
    ++tween.generation;
    tween.parent = TweenId::kNone;
    tween.life.reset();
    // Destroys the stored functions together with whatever they captured, instead of keeping it
    // until the slot is reused.
    tween.getter = nullptr;
    tween.setter = nullptr;
    // Clearing keeps each list's capacity, so a reused slot seldom has to allocate.
    tween.onComplete.clear();
    tween.children.clear();
    tween.points.clear();
    tween.samples.clear();
    tween.lengths.clear();
    _free.push_back(index);
}

// Shifts the surviving entries to the front in their existing order, which is also the order they
// are stepped in. A freed child still listed here is dropped in this same pass, before its slot
// can be handed out again and listed twice.
void TweenManager::Compact() {
    std::size_t kept = 0;
    for (const std::uint32_t index : _active) {
        const TweenRecord& tween = At(index);
        if (tween.state == TweenState::Free) continue;  // recycled with its sequence
        if (tween.parent != TweenId::kNone) continue;   // its sequence drives it now
        if (tween.state != TweenState::Alive) {
            Recycle(index);
            continue;
        }
        _active[kept++] = index;
    }
    _active.resize(kept);
}

}  // namespace Engine::Tween
