#pragma once
// The page index.
