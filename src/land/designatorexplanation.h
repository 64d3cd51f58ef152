#pragma once
// A designator's explanation is written in lines and kept in lines: the save cleans it
// of field separators as every free text is cleaned, and uploads its lines as the
// register keeps a text's lines.
#include <QString>

namespace korvall::land {

// The explanation as the save leaves it in its field: the first ";" a blank and every
// further one "," (as FjarlaegjaSemikommur has them), every control character but the
// tab and the line end a blank, letters composed; each line end one "\n".
QString cleanedExplanation(const QString &written);

// The cleaned explanation as it goes up: each line end a CR LF pair.
QString explanationUpload(const QString &cleaned);

} // namespace korvall::land
