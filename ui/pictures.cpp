// SPDX-License-Identifier: MIT

#include "ui/pictures.h"

#include <QImage>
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

}  // namespace

QString ballPicture(const char* colour) { return QStringLiteral("ball-") + QLatin1String(colour); }

QString lampPicture(const char* colour) { return QStringLiteral("lamp-") + QLatin1String(colour); }

QPixmap crispPicture(const QString& name, qreal devicePixelRatio) {
    const QImage image(resourcePath(name));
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

QIcon pictureIcon(const QString& name) { return QIcon(resourcePath(name)); }

QIcon gameIcon() { return pictureIcon(lampPicture(kPlayerColour)); }

}  // namespace zzp
