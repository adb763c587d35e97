#pragma once
// The millisecond wait: the program pauses without blocking its windows.

// Returns once at least `milliseconds` have passed, processing window events meanwhile (an
// event handler may start a further wait, which runs to its own end first). The wait sleeps in
// the event loop; it never spins. A duration of 0 or less returns at once without processing
// events.
void WaitMilliseconds(float milliseconds);
