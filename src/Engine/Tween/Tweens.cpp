/*
 * Advances tweens and sequences from one engine singleton, and hands callers ids made of a slot
 * index and a generation instead of pointers. The TweenOps and Tweens functions look up the record
 * behind an id, then change it or call the engine. Update walks the top-level records, uses up
 * their delay and passes the new time to MoveTo, which splits it into loops; Render then writes a
 * value or moves a sequence's children through MoveTo in turn. Callbacks may kill tweens midway,
 * so the moving methods return whether to go on. Killing just marks a record; Compact frees it
 * when an Update ends.
 */
#include "Engine/Tween/Tweens.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Tween/TweenValue.h"

namespace Engine {

namespace Detail {

namespace {

// Stands for "no index" in both SequenceItem::child and TweenRecord::parent.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Steps that land this close to a loop's end or the tween's end count as reaching it, so that
// frame times summed in floating point do not leave a tween a hair short of its end.
constexpr double kTimeEpsilon = 1e-6;
// A long frame may cover many loops of a short tween; at most this many loop ends are played
// through one by one, the rest are counted without their callbacks.
constexpr int kMaxLoopStepsPerMove = 16;

// Turns negative, infinite and NaN times into 0, so the time arithmetic further on starts from
// finite, non-negative input.
double SafeSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// One entry on a sequence's timeline. A nested tween occupies start to start + length; a callback
// has no length and fires when the playhead crosses start.
struct SequenceItem {
    double start = 0.0;
    double length = 0.0;
    std::uint32_t child = kNone; // index of a nested tween, or kNone for a callback
    std::function<void()> callback;
};

// Full state of one tween or sequence. Assigning a default-constructed record is how a slot is
// wiped for reuse, so a new field needs a default that suits a fresh tween.
struct TweenRecord {
    // Raised when the slot is released, so that an id given out for the earlier tween no longer
    // matches.
    std::uint32_t generation = 1;
    bool inUse = false;
    // Marks the record as dead while it keeps its slot; code further up the call stack may still
    // hold a reference to it.
    bool killed = false;
    bool paused = false;
    // Set at the first move and kept by Rewind. From then on the start value is captured and
    // delay, loops, relative mode and the timeline can no longer be changed.
    bool started = false;
    bool completed = false;
    bool autoKill = true;
    // True once the tween sits on a sequence: Update then skips it, and its time comes from the
    // parent's RenderSequence.
    bool nested = false;
    bool realTime = false;
    bool relative = false;
    bool isSequence = false;
    // Tells a tween without an owner from one whose owner has gone; link is consulted only when
    // this is set.
    bool linked = false;
    // True while Update, Complete or Goto is moving this tween, so calls from its own callbacks
    // can be put off (Complete) or ignored (Restart, Goto).
    bool busy = false;
    bool pendingComplete = false;
    bool pendingCompleteCallbacks = false;
    // True while the current loop has not been shown yet. StartPos then reports a position before
    // 0, which lets callbacks placed exactly at time 0 fire.
    bool loopFresh = true;

    Ease ease = Ease::OutQuad;
    EaseShape shape;
    std::function<double(double)> customEase;

    double duration = 0.0; // one loop; for a sequence, its timeline's length
    double delay = 0.0;
    double delayLeft = 0.0;
    // Running total over the loops. With a duration of 2, an elapsed time of 5 means loop 2
    // (counted from 0) at position 1.
    double elapsed = 0.0; // every loop, delay excluded
    // At least 1, or negative for endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // While playing this is also the index of the current loop. After the end it equals loops, one
    // past the last index, which is why MoveTo and Elapsed treat a completed tween separately.
    int completedLoops = 0;

    const void* target = nullptr;
    Lifetime link;
    std::uint32_t parent = kNone;

    // Null for sequences and delayed calls, which have nothing to write.
    std::unique_ptr<ITweenValue> value;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    std::vector<SequenceItem> items;
    // Where the latest placement began, before that tween's own delay; Join starts its tween here.
    double lastInsertTime = 0.0;

    // Infinite for endless tweens, so code that uses the result as a target time has to check
    // loops first.
    double FullLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(loops);
    }
};

// Owns the records. They are held through unique_ptr, so a reference to one stays valid when a
// callback creates more tweens and the vector grows. The list of roots may grow in the same way,
// so loops that run callbacks go by index over a count taken beforehand.
class TweenEngine {
public:
    static TweenEngine& Get() {
        static TweenEngine engine;
        return engine;
    }

    TweenId Create(bool sequence) {
        if (!tickerAdded_) {
            // The runtime drops its tickers in the test reset, which also clears this flag.
            tickerAdded_ = true;
            Runtime::AddTicker(TickPhase::Tweens, "Tweens", [] {
                TweenEngine::Get().Update(SafeSeconds(Time::DeltaTime()), SafeSeconds(Time::UnscaledDeltaTime()));
            });
        }
        // Freed slots are reused before the list grows; the generation left by Release sets the
        // new id apart from older ones.
        std::uint32_t index;
        if (!freeList_.empty()) {
            index = freeList_.back();
            freeList_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(records_.size());
            records_.push_back(std::make_unique<TweenRecord>());
        }
        TweenRecord& r = *records_[index];
        r.inUse = true;
        r.isSequence = sequence;
        roots_.push_back(index);
        return TweenId{index, r.generation};
    }

    // Also returns killed records until their slot is released, so state such as completion can
    // still be read for a short while after a tween ends.
    TweenRecord* Find(TweenId id) {
        if (id.index >= records_.size()) {
            return nullptr;
        }
        TweenRecord* r = records_[id.index].get();
        return r->inUse && r->generation == id.generation ? r : nullptr;
    }

    /// The record when it exists and is not killed (a record whose owner went is killed here).
    TweenRecord* FindLive(TweenId id) {
        TweenRecord* r = Find(id);
        if (r == nullptr || r->killed) {
            return nullptr;
        }
        if (!OwnerAlive(*r)) {
            KillSilently(*r);
            return nullptr;
        }
        return r;
    }

    TweenRecord* At(std::uint32_t index) { return records_[index].get(); }
    TweenRecord* RootOf(TweenRecord* r) {
        while (r->parent != kNone) {
            r = records_[r->parent].get();
        }
        return r;
    }

    // Checks the tween's own link and that of each sequence around it, since a nested tween may
    // not outlive the owner of any of them.
    bool OwnerAlive(const TweenRecord& r) {
        const TweenRecord* at = &r;
        // Bounded by the nesting depth, which placement keeps acyclic.
        while (true) {
            if (at->linked && !at->link.IsAlive()) {
                return false;
            }
            if (at->parent == kNone) {
                return true;
            }
            at = records_[at->parent].get();
        }
    }

    /// Calls `fn` unless the tween (or its sequence) has been killed or lost its owner. False when
    /// the tween may not go on.
    bool Fire(TweenRecord& r, const std::function<void()>& fn) {
        if (!fn) {
            return true; // nothing ran, so nothing changed
        }
        // Checked before the call so that no callback runs for an owner that has gone, and again
        // afterwards because the callback itself may have killed the tween or its owner.
        if (!Usable(r)) {
            return false;
        }
        SafeCall(fn);
        return Usable(r);
    }

    bool Usable(TweenRecord& r) {
        TweenRecord* root = RootOf(&r);
        if (r.killed || root->killed) {
            return false;
        }
        if (!OwnerAlive(r)) {
            // A dead owner anywhere between this tween and the root ends the entire sequence,
            // because the timeline cannot play on with a part missing. No onKill runs.
            KillSilently(*root);
            return false;
        }
        return true;
    }

    // Captures the start value before onStart runs, so what onStart does to the target no longer
    // alters where the tween begins. With `own` false the tween starts without reporting it.
    void Startup(TweenRecord& r, bool own) {
        r.started = true;
        if (r.value) {
            SafeCall([&] { r.value->Capture(r.relative); });
        }
        if (own) {
            Fire(r, r.onStart);
        }
    }

    double Eased(const TweenRecord& r, double progress) {
        // Begins as the plain progress, so a custom ease that does not deliver a result leaves the
        // tween linear at this point; a NaN or infinite result falls back the same way.
        double eased = progress;
        if (r.customEase) {
            SafeCall([&] { eased = r.customEase(progress); });
        } else {
            eased = Evaluate(r.ease, progress, r.shape);
        }
        return std::isfinite(eased) ? eased : progress;
    }

    /// Shows loop `loop` at `pos` seconds into it, having been at `prevPos` (negative: before the
    /// loop's start). False when the tween may not go on.
    bool Render(TweenRecord& r, int loop, double prevPos, double pos, bool inner) {
        const double d = r.duration;
        // Odd loops of a yoyo run from the end to the start. With a duration of 2, moving from 0.5
        // to 1 in loop 1 becomes a move from 1.5 back to 1 on the timeline. Mirroring the time
        // rather than the eased value makes the way back retrace the same curve.
        const bool backward = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
        const double local = backward ? d - pos : pos;
        double prevLocal = prevPos;
        // A negative position means "before the start" and is passed on as it is; mirroring it
        // would lose that meaning.
        if (prevPos >= 0.0 && backward) {
            prevLocal = d - prevPos;
        }
        if (r.isSequence) {
            return RenderSequence(r, prevLocal, local, inner);
        }
        if (r.value) {
            // A tween without length has no progress to divide out and shows its end value.
            const double progress = d > 0.0 ? local / d : 1.0;
            const double eased = Eased(r, progress);
            SafeCall([&] { r.value->Apply(eased); });
        }
        return Usable(r);
    }

    bool RenderSequence(TweenRecord& s, double a, double b, bool inner) {
        // Once a sequence has started nothing more can be placed on it, so this count and the item
        // references below hold while callbacks run.
        const std::size_t count = s.items.size();
        if (b >= a) {
            for (std::size_t i = 0; i < count; ++i) {
                SequenceItem& item = s.items[i];
                if (item.child == kNone) {
                    // The playhead covers a (excluded) to b (included), so consecutive moves fire
                    // a callback once: going from -1 to 0 fires one placed at 0, and the next move
                    // from 0 does not fire it again.
                    if (a < item.start && item.start <= b && inner) {
                        if (!Fire(s, item.callback)) {
                            return false;
                        }
                    }
                    continue;
                }
                if (b < item.start) {
                    continue;
                }
                TweenRecord& child = *records_[item.child];
                // A child that has ended is left alone, so it does not keep writing over later
                // tweens of the same target. One that was jumped over is not completed yet and
                // still has to be moved to its end.
                if (a >= item.start + item.length && child.completed) {
                    continue;
                }
                // The time is capped at the child's length: for a child at 1 with length 2, a
                // playhead at 4 gives 2 rather than 3. `inner` is passed for both flags, since a
                // child's own callbacks count as part of the timeline.
                if (!MoveTo(child, std::min(b - item.start, item.length), inner, inner)) {
                    return Usable(s);
                }
            }
        } else {
            // Backwards the items are taken last to first, so where several tweens share a target
            // the earliest one writes last and decides the value.
            for (std::size_t i = count; i-- > 0;) {
                SequenceItem& item = s.items[i];
                if (item.child == kNone) {
                    // The mirror of the forward test: b is included and a excluded. At a yoyo's
                    // turn, a callback exactly at the end has fired on the way out and does not
                    // fire again on the way back.
                    if (b <= item.start && item.start < a && inner) {
                        if (!Fire(s, item.callback)) {
                            return false;
                        }
                    }
                    continue;
                }
                TweenRecord& child = *records_[item.child];
                // Nothing to undo for a child that has not started, or whose start the playhead
                // had not reached before this move.
                if (!child.started || a < item.start) {
                    continue;
                }
                const double to = std::clamp(b - item.start, 0.0, item.length);
                // Already at the wanted time, for instance a child that went back to 0 earlier;
                // writing it again could disturb another tween of the same target.
                if (to == child.elapsed) {
                    continue;
                }
                if (!MoveTo(child, to, inner, inner)) {
                    return Usable(s);
                }
            }
        }
        return Usable(s);
    }

    /// A sequence about to play a loop again from its start puts its tweens back to their start,
    /// latest first, so that the earliest tween of a shared target decides the value.
    void RewindChildren(TweenRecord& s) {
        for (std::size_t i = s.items.size(); i-- > 0;) {
            if (s.items[i].child == kNone) {
                continue;
            }
            TweenRecord& child = *records_[s.items[i].child];
            if (child.started) {
                Rewind(child);
            }
        }
    }

    // Puts the tween back to time 0 and shows its start value without firing callbacks. `started`
    // stays set, so the start value captured the first time is used again; the delay is left to
    // the caller.
    void Rewind(TweenRecord& r) {
        r.elapsed = 0.0;
        r.completedLoops = 0;
        r.completed = false;
        r.loopFresh = true;
        if (!r.started) {
            return;
        }
        if (r.isSequence) {
            RewindChildren(r);
        } else if (r.value) {
            const double eased = Eased(r, 0.0);
            SafeCall([&] { r.value->Apply(eased); });
        }
    }

    /// Moves `r` to `to` seconds (every loop, delay excluded). `own`: the tween's own callbacks;
    /// `inner`: what lies on a sequence's timeline. False when the tween may not go on.
    bool MoveTo(TweenRecord& r, double to, bool own, bool inner) {
        if (!Usable(r)) {
            return false;
        }
        if (!r.started) {
            Startup(r, own);
            if (!Usable(r)) {
                return false;
            }
        }
        const double d = r.duration;
        const double full = r.FullLength();
        // Written as a negation so that NaN ends up at 0 as well.
        if (!(to > 0.0)) {
            to = 0.0;
        }
        // Snaps to the exact end, or below to the nearest loop boundary. With a duration of 0.5, a
        // time of 0.9999995 becomes 1.0, so loop 1 ends now instead of one frame later.
        if (r.loops >= 0 && to >= full - kTimeEpsilon) {
            to = full;
        } else if (d > 0.0) {
            const double k = std::round(to / d);
            if (std::abs(to - k * d) < kTimeEpsilon) {
                to = k * d;
            }
        }
        const bool wasComplete = r.completed;

        if (d <= 0.0) {
            // Nothing to play through: every move reaches the end of a loop at once.
            const int loop = r.loops < 0 ? r.completedLoops : std::max(r.loops, 1) - 1;
            // Going from -1 to 0 makes callbacks at time 0 of an empty-length sequence fire.
            if (!Render(r, loop, -1.0, 0.0, inner)) {
                return false;
            }
            r.completedLoops = r.loops < 0 ? r.completedLoops + 1 : std::max(r.loops, 1);
            if (own && !Fire(r, r.onStepComplete)) {
                return false;
            }
            r.elapsed = 0.0;
            return Finish(r, r.loops >= 0, wasComplete, own);
        }

        const bool reachesEnd = r.loops >= 0 && to >= full;
        const int lastLoop = r.loops < 0 ? std::numeric_limits<int>::max() : std::max(r.loops, 1) - 1;
        // After completion completedLoops is one past the last loop, so the last loop is taken
        // instead. Three loops of 2 end at 6, which gives loop 2 at position 6 - 4 = 2, its end.
        int fromLoop = r.completed ? lastLoop : r.completedLoops;
        const double fromPos = r.elapsed - static_cast<double>(fromLoop) * d;
        // At the very end floor(to / d) would name a loop that does not exist, hence lastLoop. The
        // cap at 2.0e9 keeps the conversion to int in range for endless tweens moved very far.
        int toLoop = reachesEnd ? lastLoop : static_cast<int>(std::min(std::floor(to / d), 2.0e9));

        if (toLoop > fromLoop) {
            // First finish the loop that was under way. With a duration of 2, a move from 1.5 to
            // 2.5 plays loop 0 from 1.5 to 2 here and then shows loop 1 at 0.5.
            if (!EndLoop(r, fromLoop, StartPos(r, fromPos), inner, own)) {
                return false;
            }
            // Loops wholly inside this move: the last few are played through, earlier ones counted.
            const int between = toLoop - fromLoop - 1;
            const int played = std::min(between, kMaxLoopStepsPerMove);
            // With a duration of 0.5, a move from 0 to 25 in an endless tween ends loop 0 above,
            // skips to loop 34, plays loops 34 to 49 and then shows loop 50 at position 0.
            for (int loop = toLoop - played; loop < toLoop; ++loop) {
                if (!EndLoop(r, loop, StartPos(r, 0.0), inner, own)) {
                    return false;
                }
            }
            const double pos = reachesEnd ? d : to - static_cast<double>(toLoop) * d;
            if (!Render(r, toLoop, StartPos(r, 0.0), pos, inner)) {
                return false;
            }
            r.loopFresh = false;
        } else if (toLoop == fromLoop) {
            const double pos = reachesEnd ? d : to - static_cast<double>(toLoop) * d;
            if (!Render(r, toLoop, StartPos(r, fromPos), pos, inner)) {
                return false;
            }
            r.loopFresh = false;
        } else {
            // Backwards across loops (Goto): show the target position; what lies between is skipped.
            r.completedLoops = toLoop;
            r.completed = false;
            const double pos = to - static_cast<double>(toLoop) * d;
            // The target loop is entered from its far end, so a sequence plays it back from there
            // to the wanted position.
            if (!Render(r, toLoop, d, pos, inner)) {
                return false;
            }
        }
        r.elapsed = to;
        if (reachesEnd) {
            // Updated before the callback runs, so that one asking for the completed loops already
            // sees the last one counted. wasComplete keeps a repeated move to the end from
            // reporting the step again.
            r.completedLoops = lastLoop + 1;
            if (own && !wasComplete && !Fire(r, r.onStepComplete)) {
                return false;
            }
        } else {
            r.completedLoops = toLoop;
        }
        if (own && !Fire(r, r.onUpdate)) {
            return false;
        }
        return Finish(r, reachesEnd, wasComplete, own);
    }

    /// Plays loop `loop` to its end and reports the loop's end.
    bool EndLoop(TweenRecord& r, int loop, double prevPos, bool inner, bool own) {
        if (!Render(r, loop, prevPos, r.duration, inner)) {
            return false;
        }
        r.completedLoops = loop + 1;
        // A restarted loop counts as not yet shown, so callbacks at time 0 fire again in it. A
        // yoyo carries on from the point where it turned, which has been played already.
        r.loopFresh = r.loopType == LoopType::Restart;
        if (own && !Fire(r, r.onStepComplete)) {
            return false;
        }
        // Comes after onStepComplete, so that callback still sees the children at their end
        // values.
        if (r.loopType == LoopType::Restart && r.isSequence) {
            RewindChildren(r);
        }
        return Usable(r);
    }

    // The -1 lies before any item on the timeline; a plain 0 would shut out callbacks at 0,
    // because the forward test excludes its starting point.
    double StartPos(const TweenRecord& r, double pos) const { return r.loopFresh && pos <= 0.0 ? -1.0 : pos; }

    bool Finish(TweenRecord& r, bool reachesEnd, bool wasComplete, bool own) {
        // Set before onComplete runs, and cleared by a move away from the end, so a tween that is
        // kept can complete and report again later.
        r.completed = reachesEnd;
        if (!reachesEnd || wasComplete) {
            return Usable(r);
        }
        if (own && !Fire(r, r.onComplete)) {
            return false;
        }
        // A nested tween is kept whatever its autoKill says, because its sequence may loop or run
        // backwards over it. A top-level tween with autoKill off stays as well, completed, until
        // it is killed.
        if (r.autoKill && !r.nested) {
            KillRecord(r, true);
            return false;
        }
        return Usable(r);
    }

    // Kills once and ignores repeats, so completing with autoKill and then killing runs onKill a
    // single time. The record is marked before onKill runs, so a kill made from inside that
    // callback finds nothing left to do.
    void KillRecord(TweenRecord& r, bool fireOnKill) {
        if (r.killed) {
            return;
        }
        const bool ownerAlive = OwnerAlive(r);
        r.killed = true;
        r.paused = true;
        for (auto& item : r.items) {
            if (item.child != kNone) {
                KillNested(*records_[item.child]);
            }
        }
        if (fireOnKill && ownerAlive && r.onKill) {
            SafeCall(r.onKill);
        }
    }

    // Marks children without running their onKill; only the tween that KillRecord was called on
    // reports its end.
    void KillNested(TweenRecord& r) {
        r.killed = true;
        for (auto& item : r.items) {
            if (item.child != kNone) {
                KillNested(*records_[item.child]);
            }
        }
    }

    void KillSilently(TweenRecord& r) { KillRecord(r, false); }

    // Jumps to the end. The tween's own callbacks run in either case; `withCallbacks` decides
    // about the callbacks and nested tweens' events on a sequence's timeline. Endless tweens have
    // no end to go to, and nested ones follow their sequence.
    void Complete(TweenRecord& r, bool withCallbacks) {
        if (r.loops < 0 || r.nested) {
            return;
        }
        // Called from one of this tween's own callbacks: a second MoveTo inside the running one
        // would upset its loop bookkeeping, so the request is noted and Update carries it out
        // after the move.
        if (r.busy) {
            r.pendingComplete = true;
            r.pendingCompleteCallbacks = r.pendingCompleteCallbacks || withCallbacks;
            return;
        }
        r.delayLeft = 0.0;
        r.busy = true;
        MoveTo(r, r.FullLength(), true, withCallbacks);
        r.busy = false;
    }

    // Wipes the record and, for a sequence, those of its children first, since the child indexes
    // are lost with the items.
    void Release(std::uint32_t index) {
        TweenRecord& r = *records_[index];
        for (auto& item : r.items) {
            if (item.child != kNone) {
                Release(item.child);
            }
        }
        const std::uint32_t generation = r.generation + 1;
        r = TweenRecord();
        // Skips 0 when the counter wraps, so a generation stays at 1 or above, as in a fresh
        // record.
        r.generation = generation == 0 ? 1 : generation;
        freeList_.push_back(index);
    }

    void Update(double gameSeconds, double realSeconds) {
        // A callback may call Tweens::Update itself; a nested pass would move tweens twice and
        // could free records the outer pass still refers to.
        if (updating_) {
            return;
        }
        updating_ = true;
        // Tweens created by callbacks during this pass lie beyond the count and get their first
        // move in the next Update.
        const std::size_t count = roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenRecord& r = *records_[roots_[i]];
            if (r.killed || r.nested || r.paused || r.completed) {
                continue;
            }
            if (!OwnerAlive(r)) {
                KillSilently(r);
                continue;
            }
            double dt = r.realTime ? realSeconds : gameSeconds;
            if (r.delayLeft > 0.0) {
                r.delayLeft -= dt;
                if (r.delayLeft > 0.0) {
                    continue;
                }
                // Time left over from the delay goes into the tween: with 0.2 of delay remaining,
                // a step of 0.5 moves it by 0.3 in the same frame.
                dt = -r.delayLeft;
                r.delayLeft = 0.0;
            } else if (dt <= 0.0 && r.started) {
                continue; // standing still: nothing moved, nothing to report
            }
            r.busy = true;
            MoveTo(r, r.elapsed + dt, true, true);
            r.busy = false;
            if (r.pendingComplete && !r.killed) {
                r.pendingComplete = false;
                Complete(r, r.pendingCompleteCallbacks);
            }
        }
        updating_ = false;
        Compact();
    }

    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < roots_.size(); ++i) {
            const std::uint32_t index = roots_[i];
            TweenRecord& r = *records_[index];
            if (r.nested) {
                continue; // now owned by its sequence
            }
            if (r.killed) {
                Release(index);
                continue;
            }
            // Records that stay are moved down in the same vector and keep their order, so tweens
            // go on being updated in the order they were created.
            roots_[kept++] = index;
        }
        roots_.resize(kept);
    }

    // Calls `f` on the top-level tweens of a target, paused and completed ones included, and
    // returns how many there were. A null target matches nothing, which keeps tweens that have no
    // target set out of it.
    template <class F>
    std::size_t ForTarget(const void* target, F&& f) {
        std::size_t n = 0;
        const std::size_t count = roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenRecord& r = *records_[roots_[i]];
            if (!r.killed && !r.nested && r.target == target && target != nullptr) {
                if (!OwnerAlive(r)) {
                    KillSilently(r);
                    continue;
                }
                ++n;
                f(r);
            }
        }
        return n;
    }

    std::size_t KillAll(bool complete) {
        std::size_t n = 0;
        const std::size_t count = roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenRecord& r = *records_[roots_[i]];
            if (!r.killed && !r.nested) {
                ++n;
                if (complete) {
                    Complete(r, true);
                }
                KillRecord(r, true);
            }
        }
        return n;
    }

    // Counts paused tweens and completed ones that are kept, but a sequence counts as one whatever
    // it holds. Tweens whose owner has gone are left out without being killed here.
    std::size_t ActiveCount() {
        std::size_t n = 0;
        for (const auto index : roots_) {
            const TweenRecord& r = *records_[index];
            if (!r.killed && !r.nested && OwnerAlive(r)) {
                ++n;
            }
        }
        return n;
    }

    /// Checks that `childId` may be placed on `sequence`; the child's record or null.
    TweenRecord* Placeable(TweenRecord& sequence, TweenId childId) {
        // Adding to a running timeline could put items behind the playhead, and RenderSequence
        // relies on the item list staying as it is.
        if (sequence.started || sequence.elapsed > 0.0) {
            DeviceLog::Warning("Tween: a sequence that has started cannot take more on its timeline");
            return nullptr;
        }
        TweenRecord* child = FindLive(childId);
        if (child == nullptr) {
            DeviceLog::Warning("Tween: a killed or unknown tween cannot be placed on a sequence");
            return nullptr;
        }
        if (child == &sequence || child->nested || child->started || child->elapsed > 0.0) {
            DeviceLog::Warning("Tween: a tween that runs already or belongs to a sequence cannot be placed on one");
            return nullptr;
        }
        // Walks from the sequence up through its parents; meeting the child there would close a
        // circle, and RootOf and OwnerAlive would then loop without end.
        for (TweenRecord* at = &sequence; at != nullptr;
             at = at->parent == kNone ? nullptr : records_[at->parent].get()) {
            if (at == child) {
                DeviceLog::Warning("Tween: a sequence cannot be placed inside itself");
                return nullptr;
            }
        }
        return child;
    }

    void Place(TweenId sequenceId, TweenId childId, double at, bool updateInsertTime) {
        TweenRecord* sequence = FindLive(sequenceId);
        if (sequence == nullptr || !sequence->isSequence) {
            return;
        }
        TweenRecord& s = *sequence;
        TweenRecord* child = Placeable(s, childId);
        if (child == nullptr) {
            return;
        }
        // Has to come before FullLength is read below, or the item and the sequence would become
        // infinitely long.
        if (child->loops < 0) {
            DeviceLog::Warning("Tween: endless loops inside a sequence play once");
            child->loops = 1;
        }
        at = std::isfinite(at) && at > 0.0 ? at : 0.0;
        // The child's delay becomes part of its position and is then cleared, so it is not waited
        // for twice. Placed at 1 with a delay of 0.5 and a length of 2, it runs from 1.5 to 3.5,
        // while lastInsertTime becomes 1.
        const double start = at + child->delay;
        child->delay = 0.0;
        child->delayLeft = 0.0;
        child->nested = true;
        child->parent = sequenceId.index;
        SequenceItem item;
        item.start = start;
        item.length = child->FullLength();
        item.child = childId.index;
        s.items.push_back(std::move(item));
        // The timeline only grows here: an item that ends before the current end leaves the length
        // unchanged.
        s.duration = std::max(s.duration, start + child->FullLength());
        if (updateInsertTime) {
            s.lastInsertTime = at;
        }
    }

    // Makes room at the front of the timeline by moving every item, the total length and the Join
    // position by the same amount.
    void Shift(TweenRecord& s, double by) {
        for (auto& item : s.items) {
            item.start += by;
        }
        s.duration += by;
        s.lastInsertTime += by;
    }

    void Reset() {
        // Ignored while Update runs, because clearing the records would destroy the one being
        // moved.
        if (updating_) {
            return;
        }
        records_.clear();
        freeList_.clear();
        roots_.clear();
        updating_ = false;
        tickerAdded_ = false;
    }

private:
    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<std::uint32_t> freeList_;
    std::vector<std::uint32_t> roots_;
    bool updating_ = false;
    bool tickerAdded_ = false;
};

TweenEngine& TE() {
    return TweenEngine::Get();
}

// Runs during static initialisation but only registers the hook; the engine itself is built on the
// first call to Get.
const bool registered = [] {
    ProcessState::Register("Engine::Tweens", [] { TweenEngine::Get().Reset(); });
    return true;
}();

} // namespace

bool TweenOps::IsActive(TweenId id) {
    return TE().FindLive(id) != nullptr;
}

// A tween still waiting out its delay counts as playing. For a nested tween this says nothing
// about its sequence being paused.
bool TweenOps::IsPlaying(TweenId id) {
    auto* r = TE().FindLive(id);
    return r != nullptr && !r->paused && !r->completed;
}

// Uses Find rather than FindLive, so a tween that completed and killed itself still reports true
// until its slot is released.
bool TweenOps::IsComplete(TweenId id) {
    auto* r = TE().Find(id);
    return r != nullptr && r->completed;
}

bool TweenOps::IsSequence(TweenId id) {
    auto* r = TE().Find(id);
    return r != nullptr && r->isSequence;
}

void TweenOps::SetEase(TweenId id, Ease ease, const EaseShape& shape) {
    if (auto* r = TE().FindLive(id)) {
        r->ease = ease;
        r->shape = shape;
        // A custom ease takes precedence in Eased, so it is cleared for the named ease to take
        // effect.
        r->customEase = nullptr;
    }
}

void TweenOps::SetEase(TweenId id, std::function<double(double)> ease) {
    if (auto* r = TE().FindLive(id)) {
        r->customEase = std::move(ease);
    }
}

// Ignored for a nested tween, whose delay has already been worked into its place on the timeline.
void TweenOps::SetDelay(TweenId id, double seconds) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->nested && !r->started) {
        r->delay = SafeSeconds(seconds);
        r->delayLeft = r->delay;
    }
}

void TweenOps::SetLoops(TweenId id, int loops, LoopType type) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->nested && !r->started) {
        // 0 becomes 1 and any negative count becomes -1. Nested tweens are refused because the
        // length of their timeline item was fixed when they were placed.
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
}

void TweenOps::SetRealTime(TweenId id, bool realTime) {
    if (auto* r = TE().FindLive(id)) {
        r->realTime = realTime;
    }
}

void TweenOps::SetAutoKill(TweenId id, bool autoKill) {
    if (auto* r = TE().FindLive(id)) {
        r->autoKill = autoKill;
    }
}

void TweenOps::SetTarget(TweenId id, const void* target) {
    if (auto* r = TE().FindLive(id)) {
        r->target = target;
    }
}

void TweenOps::SetLink(TweenId id, Lifetime owner) {
    if (auto* r = TE().FindLive(id)) {
        r->link = owner;
        r->linked = true;
    }
}

// Only useful before the start, since the end value is made relative once, when the start value is
// captured.
void TweenOps::SetRelative(TweenId id, bool relative) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->started) {
        r->relative = relative;
    }
}

// Takes effect at once rather than when the tween starts: the target jumps to the given value now,
// even if a delay follows. Sequences and delayed calls have no value and are left alone.
void TweenOps::From(TweenId id) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->started && r->value) {
        SafeCall([&] { r->value->SwapToFrom(); });
    }
}

void TweenOps::OnStart(TweenId id, std::function<void()> callback) {
    if (auto* r = TE().FindLive(id)) {
        r->onStart = std::move(callback);
    }
}

void TweenOps::OnUpdate(TweenId id, std::function<void()> callback) {
    if (auto* r = TE().FindLive(id)) {
        r->onUpdate = std::move(callback);
    }
}

void TweenOps::OnStepComplete(TweenId id, std::function<void()> callback) {
    if (auto* r = TE().FindLive(id)) {
        r->onStepComplete = std::move(callback);
    }
}

void TweenOps::OnComplete(TweenId id, std::function<void()> callback) {
    if (auto* r = TE().FindLive(id)) {
        r->onComplete = std::move(callback);
    }
}

void TweenOps::OnKill(TweenId id, std::function<void()> callback) {
    if (auto* r = TE().FindLive(id)) {
        r->onKill = std::move(callback);
    }
}

void TweenOps::Kill(TweenId id, bool complete) {
    auto* r = TE().FindLive(id);
    if (r == nullptr) {
        return;
    }
    if (r->nested) {
        DeviceLog::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    // Completing may already have killed the tween through autoKill. The reference stays usable
    // because the slot is not released here, and the second kill below then does nothing.
    if (complete) {
        TE().Complete(*r, true);
    }
    TE().KillRecord(*r, true);
}

void TweenOps::Complete(TweenId id, bool withCallbacks) {
    if (auto* r = TE().FindLive(id)) {
        TE().Complete(*r, withCallbacks);
    }
}

// Nested tweens are refused here and in Play, as Update does not look at their paused flag; pause
// the sequence instead.
void TweenOps::Pause(TweenId id) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->nested) {
        r->paused = true;
    }
}

void TweenOps::Play(TweenId id) {
    if (auto* r = TE().FindLive(id); r != nullptr && !r->nested) {
        r->paused = false;
    }
}

void TweenOps::Restart(TweenId id) {
    auto* r = TE().FindLive(id);
    // Refused from within the tween's own callbacks: the MoveTo still running would store its own
    // elapsed time over the rewound one.
    if (r == nullptr || r->nested || r->busy) {
        return;
    }
    TE().Rewind(*r);
    r->delayLeft = r->delay;
    r->paused = false;
}

// The position counts over all loops: with a duration of 2, position 5 is the middle of the third
// loop. Any remaining delay is dropped, and a tween that has not started is started by the move.
void TweenOps::Goto(TweenId id, double position, bool andPlay) {
    auto* r = TE().FindLive(id);
    if (r == nullptr || r->nested || r->busy) {
        return;
    }
    r->delayLeft = 0.0;
    r->busy = true;
    const bool alive = TE().MoveTo(*r, SafeSeconds(position), true, true);
    r->busy = false;
    // A move to the end may have killed the tween, in which case its paused state is left as the
    // kill set it.
    if (alive) {
        r->paused = !andPlay;
    }
}

double TweenOps::Elapsed(TweenId id, bool includeLoops) {
    auto* r = TE().Find(id);
    if (r == nullptr) {
        return 0.0;
    }
    if (includeLoops) {
        return r->elapsed;
    }
    // At the end the subtraction below would give 0, for instance 6 - 3 * 2 for three loops of 2,
    // although the last loop stands at its full length of 2.
    if (r->completed) {
        return r->duration;
    }
    return r->elapsed - static_cast<double>(r->completedLoops) * r->duration;
}

// Leaves out the delay. With loops included, an endless tween reports infinity.
double TweenOps::Duration(TweenId id, bool includeLoops) {
    auto* r = TE().Find(id);
    if (r == nullptr) {
        return 0.0;
    }
    return includeLoops ? r->FullLength() : r->duration;
}

int TweenOps::CompletedLoops(TweenId id) {
    auto* r = TE().Find(id);
    return r != nullptr ? r->completedLoops : 0;
}

int TweenOps::Loops(TweenId id) {
    auto* r = TE().Find(id);
    return r != nullptr ? r->loops : 0;
}

double TweenOps::Delay(TweenId id) {
    auto* r = TE().Find(id);
    return r != nullptr ? r->delay : 0.0;
}

void TweenOps::Append(TweenId sequence, TweenId tween) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence) {
        TE().Place(sequence, tween, s->duration, true);
    }
}

// Starts alongside the latest placement and leaves lastInsertTime alone, so several joins in a row
// share one start.
void TweenOps::Join(TweenId sequence, TweenId tween) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence) {
        TE().Place(sequence, tween, s->lastInsertTime, false);
    }
}

// Moves lastInsertTime to `at`, so a following Join lines up with the inserted tween.
void TweenOps::Insert(TweenId sequence, double at, TweenId tween) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence) {
        TE().Place(sequence, tween, at, true);
    }
}

void TweenOps::Prepend(TweenId sequence, TweenId tween) {
    auto* s = TE().FindLive(sequence);
    if (s == nullptr || !s->isSequence) {
        return;
    }
    auto* child = TE().Placeable(*s, tween);
    // Checked before anything is shifted, so a refused tween does not leave a gap at the front.
    if (child == nullptr) {
        return;
    }
    // An endless tween counts as one loop, matching what Place turns it into. A tween of length 1
    // with a delay of 0.5 shifts a 3 second timeline by 1.5, for 4.5 in total.
    const double length = child->delay + (child->loops < 0 ? child->duration : child->FullLength());
    TE().Shift(*s, length);
    TE().Place(sequence, tween, 0.0, false);
    // Placing appended the item; keep the timeline in time order for readers of the list.
    std::rotate(s->items.begin(), s->items.end() - 1, s->items.end());
    // Shift moved the Join position along with the items; a following Join is meant to start with
    // the prepended tween.
    s->lastInsertTime = 0.0;
}

void TweenOps::AppendInterval(TweenId sequence, double seconds) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence && !s->started) {
        // Set to the start of the gap, so a Join after an interval begins together with the gap,
        // while an Append begins after it.
        s->lastInsertTime = s->duration;
        s->duration += SafeSeconds(seconds);
    }
}

void TweenOps::PrependInterval(TweenId sequence, double seconds) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence && !s->started) {
        TE().Shift(*s, SafeSeconds(seconds));
        s->lastInsertTime = 0.0;
    }
}

void TweenOps::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence && !s->started) {
        SequenceItem item;
        // Placed at the current end without lengthening the timeline, so it fires when the
        // playhead reaches that point, and a tween appended next starts at the same moment.
        item.start = s->duration;
        item.callback = std::move(callback);
        s->lastInsertTime = s->duration;
        s->items.push_back(std::move(item));
    }
}

void TweenOps::InsertCallback(TweenId sequence, double at, std::function<void()> callback) {
    if (auto* s = TE().FindLive(sequence); s != nullptr && s->isSequence && !s->started) {
        SequenceItem item;
        item.start = SafeSeconds(at);
        item.callback = std::move(callback);
        // Lengthens the timeline when the callback lies beyond its end, as the playhead would
        // otherwise not reach it. lastInsertTime stays as it was.
        s->duration = std::max(s->duration, item.start);
        s->items.push_back(std::move(item));
    }
}

} // namespace Detail

namespace {

template <class T>
Tween MakeValueTween(std::unique_ptr<Detail::ITweenValue> value, double duration) {
    auto& engine = Detail::TweenEngine::Get();
    const Detail::TweenId id = engine.Create(false);
    // Cannot be null: Create has just put this slot in use with the same generation.
    auto* r = engine.Find(id);
    r->value = std::move(value);
    r->duration = Detail::SafeSeconds(duration);
    return Tween(id);
}

template <class T>
Tween ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration) {
    return MakeValueTween<T>(std::make_unique<Detail::TweenValue<T>>(std::move(getter), std::move(setter), end),
                             duration);
}

} // namespace

// The getter is read when the tween first moves, after any delay, not here; From is the exception
// and reads it at once. This holds for the other To overloads too.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration) {
    return ValueTween<float>(std::move(getter), std::move(setter), end, duration);
}

// Intermediate values are rounded to whole numbers, so the setter may get the same value in
// several frames running.
Tween Tweens::To(std::function<int()> getter, std::function<void(int)> setter, int end, double duration) {
    return ValueTween<int>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                 double duration) {
    return ValueTween<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                 double duration) {
    return ValueTween<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                 double duration) {
    return ValueTween<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration) {
    return ValueTween<Color>(std::move(getter), std::move(setter), end, duration);
}

// Turns along the shorter arc and writes normalised quaternions; in relative mode `end` is a
// rotation applied on top of the start.
Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                 double duration) {
    return ValueTween<glm::quat>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      double duration) {
    return MakeValueTween<float>(
        std::make_unique<Detail::AlphaTweenValue>(std::move(getter), std::move(setter), endAlpha), duration);
}

// Has a fixed start and no getter, so the value does not depend on any target. Linear replaces the
// record's default ease of OutQuad.
Tween Tweens::Float(float from, float to, double duration, std::function<void(float)> onValue) {
    return MakeValueTween<float>(std::make_unique<Detail::TweenValue<float>>(from, std::move(onValue), to), duration)
        .SetEase(Ease::Linear);
}

Tween Tweens::Int(int from, int to, double duration, std::function<void(int)> onValue) {
    return MakeValueTween<int>(std::make_unique<Detail::TweenValue<int>>(from, std::move(onValue), to), duration)
        .SetEase(Ease::Linear);
}

Tween Tweens::DelayedCall(double seconds, std::function<void()> callback) {
    auto& engine = Detail::TweenEngine::Get();
    const Detail::TweenId id = engine.Create(false);
    auto* r = engine.Find(id);
    // The wait is the tween's duration and not its delay, so it counts as length on a sequence and
    // completing the tween early runs the callback. With 0 seconds it runs at the next Update, not
    // inside this call.
    r->duration = Detail::SafeSeconds(seconds);
    r->ease = Ease::Linear;
    // Kept in the ordinary onComplete slot, so setting another completion callback on this tween
    // replaces it.
    r->onComplete = std::move(callback);
    return Tween(id);
}

Sequence Tweens::NewSequence() {
    return Sequence(Detail::TweenEngine::Get().Create(true));
}

// Returns the number of top-level tweens matched. With `complete` they go to their end first,
// callbacks included; endless ones are just killed.
std::size_t Tweens::Kill(const void* target, bool complete) {
    auto& engine = Detail::TweenEngine::Get();
    return engine.ForTarget(target, [&](Detail::TweenRecord& r) {
        if (complete) {
            engine.Complete(r, true);
        }
        engine.KillRecord(r, true);
    });
}

// Endless tweens of the target are included in the returned number although completing leaves them
// unchanged.
std::size_t Tweens::Complete(const void* target, bool withCallbacks) {
    auto& engine = Detail::TweenEngine::Get();
    return engine.ForTarget(target, [&](Detail::TweenRecord& r) { engine.Complete(r, withCallbacks); });
}

std::size_t Tweens::KillAll(bool complete) {
    return Detail::TweenEngine::Get().KillAll(complete);
}

// Counts with a callback that does nothing. Paused tweens and completed ones that are kept make
// this true as well.
bool Tweens::IsTweening(const void* target) {
    return Detail::TweenEngine::Get().ForTarget(target, [](Detail::TweenRecord&) {}) > 0;
}

std::size_t Tweens::ActiveCount() {
    return Detail::TweenEngine::Get().ActiveCount();
}

// Moves the tweens by the given times directly, in addition to what the ticker does; a call from
// inside a running update is ignored.
void Tweens::Update(double gameSeconds, double realSeconds) {
    Detail::TweenEngine::Get().Update(Detail::SafeSeconds(gameSeconds), Detail::SafeSeconds(realSeconds));
}

void Tweens::Reset() {
    Detail::TweenEngine::Get().Reset();
}

} // namespace Engine
