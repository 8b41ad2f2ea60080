// Conversions between the cores' single-byte strings and QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace brenvik {

QString fromBytes(std::string_view cp1252);
std::string toBytes(const QString& text);

} // namespace brenvik
