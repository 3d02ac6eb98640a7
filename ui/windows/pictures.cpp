// SPDX-License-Identifier: MIT

#include "ui/windows/pictures.h"

#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <cmath>

// The resources live in a static library, so they are registered by hand.
static void registerPictures() { Q_INIT_RESOURCE(zingzingpom); }

namespace zzp {
namespace {

QString resourcePath(const QString& name) {
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

// Read as the PNG pictures they are: left to tell the format itself, the
// reader would first load every image plugin installed to ask each whether it
// reads PNG, which would cost the start its libraries and their memory.
QImage builtInPicture(const QString& name) {
    QImageReader reader(resourcePath(name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QString ballPicture(const char* colour) { return QStringLiteral("ball-") + QLatin1String(colour); }

QString lampPicture(const char* colour) { return QStringLiteral("lamp-") + QLatin1String(colour); }

QPixmap crispPicture(const QString& name, qreal devicePixelRatio) {
    const QImage image = builtInPicture(name);
    if (image.isNull()) {
        qWarning("zingzingpom: the picture %s is missing from the program", qPrintable(name));
        return {};
    }
    const QSize size(static_cast<int>(std::lround(image.width() * devicePixelRatio)),
                     static_cast<int>(std::lround(image.height() * devicePixelRatio)));
    QPixmap pixmap = QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon pictureIcon(const QString& name) { return QIcon(QPixmap::fromImage(builtInPicture(name))); }

QIcon gameIcon() { return pictureIcon(lampPicture(kPlayerColour)); }

}  // namespace zzp
