#pragma once
// The terminal.
