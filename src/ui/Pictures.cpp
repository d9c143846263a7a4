// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QImageReader>

#include <initializer_list>
#include <utility>

QPixmap Picture(const QString& name) {
    // The pictures live in a static library: register them, once.
    [[maybe_unused]] static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    QImageReader reader(QStringLiteral(":/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon Glyph(const QString& name) {
    QIcon icon;
    for (const auto& [mode, file] :
         {std::pair{QIcon::Normal, name},
          std::pair{QIcon::Disabled, name + QStringLiteral("-disabled")}}) {
        for (const TGlyphDensity& density : kGlyphDensities) {
            QPixmap pixmap = Picture(file + QLatin1String(density.suffix) + QStringLiteral(".png"));
            // QIcon picks the image by this ratio; the reader sets it only for
            // whole-number "@Nx" names.
            pixmap.setDevicePixelRatio(density.ratio);
            icon.addPixmap(pixmap, mode);
        }
    }
    return icon;
}
