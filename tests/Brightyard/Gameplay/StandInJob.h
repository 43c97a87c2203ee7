#pragma once
// A job for the tests of what reads jobs (the completion rule, the machines' announcements):
// the real job type, with its creation skipped and its finish set by the test.
namespace Brightyard::Testing {

template <class Job>
class StandInJob : public Job {
public:
    bool finished = false;
    bool IsFinished() const override { return finished; }
    void OnCreate() override {}
};

}  // namespace Brightyard::Testing
