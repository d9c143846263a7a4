// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstddef>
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

namespace {

// Reads each image of a glyph only when Qt first asks for it: a screen shows
// one density, so most of the eight images are never needed, and decoding
// them all would be a cost at every start.
class GlyphEngine : public QIconEngine {
  public:
    explicit GlyphEngine(QString name) : name_(std::move(name)) {}

    // `size` is in device pixels: the image drawn for that size, or the
    // nearest larger one (the largest when none is), never scaled here.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return Image(mode, DensityFor(size));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual = BaseSize() * kGlyphDensities[DensityFor(size)].ratio;
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio =
            device != nullptr ? device->devicePixelRatioF() : qApp->devicePixelRatio();
        QPixmap image = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        painter->drawPixmap(rect, image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const TGlyphDensity& density : kGlyphDensities) {
            sizes << BaseSize() * density.ratio;
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new GlyphEngine(*this); }
    QString key() const override { return QStringLiteral("TrivulyaGlyph"); }

  private:
    // The glyph's size at ratio 1, from the image every other one scales.
    QSize BaseSize() { return Image(QIcon::Normal, 0).size(); }

    std::size_t DensityFor(const QSize& size) {
        const int base = std::max(BaseSize().width(), 1);
        for (std::size_t i = 0; i < kGlyphDensities.size(); ++i) {
            if (base * kGlyphDensities[i].ratio >= size.width()) {
                return i;
            }
        }
        return kGlyphDensities.size() - 1;
    }

    // Only the disabled look has images of its own; every other mode shows
    // the normal ones, as the style would.
    const QPixmap& Image(QIcon::Mode mode, std::size_t density) {
        const bool disabled = mode == QIcon::Disabled;
        QPixmap& image = images_[disabled][density];
        if (image.isNull()) {
            image =
                Picture(name_ + (disabled ? QStringLiteral("-disabled") : QString()) +
                        QLatin1String(kGlyphDensities[density].suffix) + QStringLiteral(".png"));
        }
        return image;
    }

    QString name_;
    std::array<std::array<QPixmap, kGlyphDensities.size()>, 2> images_;
};

}  // namespace

QIcon Glyph(const QString& name) {
    return QIcon(new GlyphEngine(name));
}
