#include "DictHintWidth.h"

#include "Graphics.h"

#include <QFontMetrics>

namespace dict {

HintWidthFunction WindowFontHintWidth() {
    return [metrics = QFontMetrics(WindowFont(kHintFontPixels))](std::string_view line) {
        return metrics.horizontalAdvance(FromCp1251(line));
    };
}

}  // namespace dict
