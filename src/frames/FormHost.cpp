/*
 * Keeps one process-wide pointer to the current host, without owning it.
 */
#include "FormHost.h"

namespace {
TFormHost *registeredHost = nullptr;
}

TFormHost::~TFormHost()
{
    // A host replaced by a later one must not clear that one's registration.
    if (registeredHost == this)
        registeredHost = nullptr;
}

TFormHost *TFormHost::Get()
{
    return registeredHost;
}

void TFormHost::SetFormHost(TFormHost *host)
{
    registeredHost = host;
}
