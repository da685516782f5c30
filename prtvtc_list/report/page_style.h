#pragma once

// The page's style sheet, inline in its head.
extern const char *const kPageStyle;
