// The program's pictures, from its resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// A PNG from the resources, read by Qt's own PNG reader. Left to guess the
// format, Qt would load every image plugin first: a cost at every start.
QPixmap Picture(const QString& name);

// A glyph with its normal and disabled images, "name.png" and
// "name-disabled.png".
QIcon Glyph(const QString& name);
