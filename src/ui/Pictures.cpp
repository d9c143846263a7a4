#include "Pictures.h"

#include <QImageReader>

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
    icon.addPixmap(Picture(name + QStringLiteral(".png")), QIcon::Normal);
    icon.addPixmap(Picture(name + QStringLiteral("-disabled.png")), QIcon::Disabled);
    return icon;
}
