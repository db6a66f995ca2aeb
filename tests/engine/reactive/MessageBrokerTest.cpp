/*
 * Exercises a message broker that routes records by type from publishers to subscribers. Handlers
 * append to a log, and most tests compare that log with the full expected sequence, so order
 * counts as much as content. Undelayed subscribers run inside Publish, before it returns;
 * frame-delayed ones are queued and run while a later frame is stepped. Tests therefore publish
 * either directly, between frames, or through a behaviour's Update, and then step frames to let
 * the queue drain. Nesting, disposal, clearing and throwing handlers are checked on both paths
 * where they differ.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/MessageBroker.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

struct Ping {
    int value = 0;
};
// Has the same shape as Ping, so only the type keeps their subscribers apart.
struct Pong {
    int value = 0;
};
struct BaseRecord {
    virtual ~BaseRecord() = default;
};
struct DerivedRecord : BaseRecord {};

// Publishes from inside a frame, the way game code does.
class Publisher : public Behaviour {
public:
    // Work for a single Update; empty means there is nothing to do.
    std::function<void()> onUpdate;
    void Update() override {
        // The member is emptied before the call, so the work runs once even if it throws.
        // Otherwise a throwing function would run again on every later frame.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

class MessageBrokerTest : public Testing::EngineFixture {
protected:
    MessageBroker& Broker() { return MessageBroker::Default(); }
    // Runs `fn` during the next frame's Update.
    void PublishInNextUpdate(std::function<void()> fn) {
        auto& publisher = GameObject::Create("Publisher").AddComponent<Publisher>();
        publisher.onUpdate = std::move(fn);
        StepFrames(1);
    }
    // Stamps the text with the frame current at the call, so a handler logs when it was delivered,
    // not when the record was published.
    std::string At(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }

    std::vector<std::string> log;
};

// Handlers may take the record by const reference, by reference or by shared pointer, and Publish
// accepts a value or a shared pointer. Every combination reaches all three, in the order they
// subscribed.
TEST_F(MessageBrokerTest, SubscribersReceiveInSubscriptionOrder) {
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("first " + std::to_string(p.value)); });
    Broker().Receive<Ping>().Subscribe([&](Ping& p) { log.push_back("second " + std::to_string(p.value)); });
    Broker().Receive<Ping>().Subscribe([&](const std::shared_ptr<Ping>& p) { log.push_back("third " + std::to_string(p->value)); });

    Broker().Publish(Ping{7});
    Broker().Publish(std::make_shared<Ping>(Ping{8}));

    EXPECT_EQ(log, (std::vector<std::string>{"first 7", "second 7", "third 7", "first 8", "second 8", "third 8"}));
}

// Publish is a plain nested call, not an append to a queue: both Pong handlers finish before the
// second Ping handler gets its turn.
TEST_F(MessageBrokerTest, InnerPublicationCompletesBeforeTheOuterGoesOn) {
    Broker().Receive<Ping>().Subscribe([&](const Ping&) {
        log.push_back("ping A");
        Broker().Publish(Pong{});
    });
    Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back("ping B"); });
    Broker().Receive<Pong>().Subscribe([&](const Pong&) { log.push_back("pong X"); });
    Broker().Receive<Pong>().Subscribe([&](const Pong&) { log.push_back("pong Y"); });

    Broker().Publish(Ping{});

    EXPECT_EQ(log, (std::vector<std::string>{"ping A", "pong X", "pong Y", "ping B"}));
}

TEST_F(MessageBrokerTest, SameTypePublishedFromItsOwnHandlerNests) {
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) {
        log.push_back("A" + std::to_string(p.value));
        // Only value 0 publishes again, which stops the recursion after one level. A0 publishes 1,
        // both handlers log it as A1 and B1, and then the outer delivery goes on to B0.
        if (p.value == 0) Broker().Publish(Ping{1});
    });
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("B" + std::to_string(p.value)); });

    Broker().Publish(Ping{0});

    EXPECT_EQ(log, (std::vector<std::string>{"A0", "A1", "B1", "B0"}));
}

TEST_F(MessageBrokerTest, DelayFrameTwoDeliversTwoFramesLaterAfterTheUndelayed) {
    // Watches the record without keeping it alive, so the test can tell when the broker lets go of
    // it.
    std::weak_ptr<Ping> published;
    FrameStep stepSeen = FrameStep::Idle;
    // Subscribed first, yet it hears the record after the undelayed subscriber.
    Broker().Receive<Ping>().DelayFrame(2).Subscribe([&](const Ping& p) {
        log.push_back(At("delayed " + std::to_string(p.value)));
        stepSeen = GetRuntime().Step();
    });
    Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back(At("now")); });

    PublishInNextUpdate([&] {
        // The local pointer dies with the lambda. After that only the waiting delivery can own the
        // record.
        auto record = std::make_shared<Ping>(Ping{5});
        published = record;
        Broker().Publish(record);
    });
    const int64_t frame = Time::FrameCount();
    EXPECT_FALSE(published.expired()) << "the queue keeps the record alive while it waits";
    // The delivery is due two frames after publication; the third frame would reveal a second one.
    StepFrames(3);

    EXPECT_EQ(log, (std::vector<std::string>{"now@" + std::to_string(frame), "delayed 5@" + std::to_string(frame + 2)}));
    // Delayed records are delivered in the frame's Routines step, not in the Update step they were
    // published from.
    EXPECT_EQ(stepSeen, FrameStep::Routines);
    EXPECT_TRUE(published.expired()) << "delivered records are let go";
}

TEST_F(MessageBrokerTest, DelayedDeliveriesRunInTheOrderTheirDelaysExpire) {
    Broker().Receive<Ping>().DelayFrame(2).Subscribe([&](const Ping& p) { log.push_back(At("two:" + std::to_string(p.value))); });
    Broker().Receive<Ping>().DelayFrame(1).Subscribe([&](const Ping& p) { log.push_back(At("one:" + std::to_string(p.value))); });
    // Chained delays add up: 0 + 1 makes this equal to a plain delay of one frame.
    Broker().Receive<Ping>().DelayFrame(0).DelayFrame(1).Subscribe(
        [&](const Ping& p) { log.push_back(At("chained:" + std::to_string(p.value))); });

    // Between frames a publication counts as part of the frame that just ran.
    StepFrames(10);
    // Published at frame 10, so it is due at 11 with a delay of one and at 12 with a delay of two.
    // The next record, published at frame 11, is due at 12 and 13.
    Broker().Publish(Ping{1});
    StepFrames(1);
    Broker().Publish(Ping{2});
    StepFrames(3);

    // Frame 12: the first record's 2-frame delay and the second's 1-frame delays expire
    // together; publication order decides.
    EXPECT_EQ(log, (std::vector<std::string>{"one:1@11", "chained:1@11", "two:1@12", "one:2@12", "chained:2@12", "two:2@13"}));
}

// A handler that removes itself and a later one, and adds a new one, takes effect at once for the
// removals but only from the next publication for the addition. Record 1 thus skips "second" and
// "late", and record 2 reaches "third" and "late".
TEST_F(MessageBrokerTest, SubscribingAndDisposingDuringDelivery) {
    // Both handles are declared ahead of the handler because it captures them by reference, and
    // `second` is assigned only after the handler exists.
    Subscription second;
    Subscription self;
    self = Broker().Receive<Ping>().Subscribe([&](const Ping& p) {
        log.push_back("self " + std::to_string(p.value));
        self.Dispose();
        second.Dispose();
        Broker().Receive<Ping>().Subscribe([&](const Ping& q) { log.push_back("late " + std::to_string(q.value)); });
    });
    second = Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("second " + std::to_string(p.value)); });
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("third " + std::to_string(p.value)); });

    Broker().Publish(Ping{1});
    Broker().Publish(Ping{2});

    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "third 1", "third 2", "late 2"}));
    EXPECT_TRUE(self.IsDisposed());
    // "third" and "late" remain; the two disposed subscriptions no longer count.
    EXPECT_EQ(Broker().SubscriberCount<Ping>(), 2u);

    // A frame-delayed delivery still waiting when its subscription is disposed is dropped.
    Subscription delayed = Broker().Receive<Pong>().DelayFrame(1).Subscribe([&](const Pong&) { log.push_back("delayed pong"); });
    Broker().Publish(Pong{});
    delayed.Dispose();
    StepFrames(2);
    // Still the four lines from above, so the waiting Pong was not delivered.
    EXPECT_EQ(log.size(), 4u);
}

// Clear must drop subscribers and waiting deliveries alike, while handles and observables obtained
// earlier stay usable without reaching the new state.
TEST_F(MessageBrokerTest, ClearForgetsEverythingAndOldHandlesStaySafe) {
    int immediate = 0;
    int delayed = 0;
    Subscription a = Broker().Receive<Ping>().Subscribe([&](const Ping&) { ++immediate; });
    Subscription b = Broker().Receive<Ping>().DelayFrame(1).Subscribe([&](const Ping&) { ++delayed; });
    Observable<Ping> keptAcrossClear = Broker().Receive<Ping>();
    // The immediate handler runs now; the delayed one is left waiting, so Clear has something to
    // drop.
    Broker().Publish(Ping{});
    ASSERT_EQ(immediate, 1);

    Broker().Clear();
    StepFrames(2);
    Broker().Publish(Ping{});
    StepFrames(2);
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(delayed, 0) << "a delivery still waiting when the broker was cleared is dropped";
    EXPECT_TRUE(a.IsDisposed());
    // Disposing after Clear, even twice, has to be a harmless no-op.
    a.Dispose();
    a.Dispose();
    b.Dispose();
    EXPECT_TRUE(keptAcrossClear.Subscribe([&](const Ping&) { ++immediate; }).IsDisposed()) << "a forgotten subject takes no one";

    int fresh = 0;
    // A new Receive after Clear works normally. `immediate` staying at 1 also proves that the
    // handler offered to the old observable was not attached.
    Broker().Receive<Ping>().Subscribe([&](const Ping&) { ++fresh; });
    Broker().Publish(Ping{});
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(immediate, 1);
}

// A derived record does not reach subscribers of its base, whether published by value or by shared
// pointer. Only the last BaseRecord logs "base".
TEST_F(MessageBrokerTest, DeliversToTheExactTypeOnly) {
    Broker().Receive<BaseRecord>().Subscribe([&](const BaseRecord&) { log.push_back("base"); });
    Broker().Receive<DerivedRecord>().Subscribe([&](const DerivedRecord&) { log.push_back("derived"); });

    Broker().Publish(DerivedRecord{});
    Broker().Publish(std::make_shared<DerivedRecord>());
    Broker().Publish(BaseRecord{});
    Broker().Publish(Ping{});  // nobody listens: nothing happens

    EXPECT_EQ(log, (std::vector<std::string>{"derived", "derived", "base"}));
}

// A throwing handler cuts off the subscribers after it, including the delayed one, whose delivery
// is then not even queued. Record 1 therefore logs "first 1" alone, once per attempt.
TEST_F(MessageBrokerTest, HandlerExceptionEndsThePublicationAndReachesTheLoop) {
    AllowCaughtExceptions();
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("first " + std::to_string(p.value)); });
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) {
        if (p.value == 1) throw std::runtime_error("handler failed");
        log.push_back("second " + std::to_string(p.value));
    });
    Broker().Receive<Ping>().Subscribe([&](const Ping& p) { log.push_back("third " + std::to_string(p.value)); });
    Broker().Receive<Ping>().DelayFrame(1).Subscribe([&](const Ping& p) { log.push_back("delayed " + std::to_string(p.value)); });

    // Published directly, the exception comes out of Publish. Published from Update on the next
    // line, it is caught by the frame loop, which is why only one is recorded.
    EXPECT_THROW(Broker().Publish(Ping{1}), std::runtime_error);
    PublishInNextUpdate([&] { Broker().Publish(Ping{1}); });
    ASSERT_EQ(CaughtExceptions().size(), 1u);
    EXPECT_NE(CaughtExceptions()[0].find("handler failed"), std::string::npos);

    // The earlier failures leave the subscriptions intact: record 2 reaches all four.
    Broker().Publish(Ping{2});
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "first 1", "first 2", "second 2", "third 2", "delayed 2"}));
}

// Unlike direct publication, each delayed delivery is guarded by itself, so the second one still
// runs after the first throws in the same frame.
TEST_F(MessageBrokerTest, EachDelayedDeliveryIsIsolated) {
    AllowCaughtExceptions();
    Broker().Receive<Ping>().DelayFrame(1).Subscribe([&](const Ping&) { throw std::runtime_error("delayed failed"); });
    Broker().Receive<Ping>().DelayFrame(1).Subscribe([&](const Ping&) { log.push_back("delayed"); });
    Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back("now"); });

    Broker().Publish(Ping{});
    StepFrames(1);

    EXPECT_EQ(log, (std::vector<std::string>{"now", "delayed"}));
    ASSERT_EQ(CaughtExceptions().size(), 1u);
    // The recorded text names the message type, which tells the reader which delivery failed.
    EXPECT_NE(CaughtExceptions()[0].find("Ping"), std::string::npos) << CaughtExceptions()[0];
}

}  // namespace
}  // namespace Engine
