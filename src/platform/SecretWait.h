#pragma once
// The wait on a secret store's answer, held as a call to the service holds its wait: what the user
// clicks or types meanwhile is gone once a wait of the user's is over (UserInput.h).

#include <functional>

// Runs start, which calls done once the store has answered, and waits for that at most timeoutMs;
// true when it answered in time.
bool WaitForSecretStore(const std::function<void(const std::function<void()> &done)> &start, int timeoutMs);
