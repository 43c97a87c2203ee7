#pragma once
// Plays a recorded session back headless (--replay): the record's seed, scene and options, its
// screen, and frame by frame its events and frame times, with no script and no bot (what they
// did is in the events). It ends as the recorded run did, so --dump-scene writes the same
// scene, byte for byte.
#include "app/Options.h"
#include "app/SessionRecord.h"

namespace Brightyard::App {

class Session;

// The process exit code: 0 after a clean replay, 2 for a record that cannot be played (said on
// stderr in one line), 1 when the scene fails.
int RunReplay(const Options& options);

// The options a record's run had, with the data folder and the dump from `given`.
Options ReplayOptions(const SessionRecord& record, const Options& given);

// The record's frames on a started session.
void PlayRecord(Session& session, const SessionRecord& record);

}  // namespace Brightyard::App
