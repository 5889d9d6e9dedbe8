#pragma once
// The settings pages read their lists as every page does.

#include "ListReads.h"

using ParaReads = ListReads;
