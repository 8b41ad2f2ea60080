// What the parts of the ladder editor's window share: the model's grid as the diagram painter
// reads it, file paths between Qt and the model's bytes, and the question before dropping edits.
#pragma once

#include "ladder/core/controlli.h"
#include "ladder/ui/diagram_painter.h"

#include <QString>

#include <string>

namespace brenvik::ladder {

inline constexpr const char* kDomandaSalva = "Salvare le ultime modifiche?";

// The model's grid as the painter reads it; `first` and `rows` cut out the rows of one printed
// page (renumbered from 1).
GridSource gridOf(const CONTROLLI& m, int first = 1, int rows = -1);

// A path as the file system's bytes (fromFileName, text_qt.h, reads them back).
std::string pathBytes(const QString& path);

} // namespace brenvik::ladder
