#pragma once
// How long the link under test waits for the simulated unit, for tests that talk to it.

// The deadline of a request the unit answers. On a busy machine the unit's thread may answer
// late; a reply after the deadline makes the link send again, and the unit counts the request
// twice (or a one-attempt read comes back empty). So the deadline is far beyond any answer's
// time; a row that passes waits only as long as the answers take.
constexpr int kTestReplyTimeoutMs = 5000;

// The deadline of a row whose unit is silent on purpose: the link waits it out on every
// attempt, so it stays short.
constexpr int kSilentReplyTimeoutMs = 250;
