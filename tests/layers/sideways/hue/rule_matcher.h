#pragma once
// An engine that reaches into another of its layer.

#include "document/page_index.h"
