#include "pictures.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <array>
#include <string_view>

#include "translation.h"

// Resources compiled into a static library must be registered by name, outside any namespace.
static void registerPictureResources() { Q_INIT_RESOURCE(konstel_pictures); }

namespace konstel {
namespace {

using impulsor::i18n::N_;

// Listed here for the catalog, in the order of the drawings; a line of a text that runs over
// several lines is translated as a line, so that the English lines fit where the Russian ones
// stand.
constexpr std::array kPictureTexts = {
    // banner.svg
    N_("Дизайн-центр Konstel"),
    N_("Программы дизайн-центра рассчитывают импульсные трансформаторы и дроссели источников "
       "питания на магнитопроводах Велиранд."),
    N_("Выберите программу кнопкой вверху окна — расчет пойдет в три шага:"),
    N_("Выберите серию магнитопроводов,"),
    N_("введите исходные данные"),
    N_("и запустите автоматический расчет."),
    N_("Программа подберет подходящий"),
    N_("магнитопровод и рассчитает"),
    N_("компонент."),
    N_("Программа переберет множество"),
    N_("вариантов и остановится"),
    N_("на лучшем."),
    // bead.svg
    N_("Подавление выбросов"),
    N_("бусина"),
    N_("Uдиода"),
    N_("гашение звона при выключении диода"),
    // cmchoke.svg
    N_("Синфазный фильтр"),
    N_("ИИП"),
    N_("дроссель синфазной помехи"),
    // feedback.svg
    N_("Ваше мнение"),
    N_("важно для нас"),
    N_("Замечания и предложения"),
    N_("по программам дизайн-центра"),
    N_("присылайте по адресу:"),
    // flyback.svg, forward.svg, pushpull.svg
    N_("Обратноходовый"),
    N_("Прямоходовый"),
    N_("Двухтактный"),
    N_("+Uвх"),
    N_("Uвых"),
    // logo.svg
    N_("ВЕЛИРАНД"),
    N_("магнитопроводы"),
    // magamp.svg
    N_("Магнитный усилитель"),
    N_("Упр."),
    N_("Lму"),
    // outputchoke.svg
    N_("Выходной дроссель"),
    N_("Rн"),
    N_("сглаживающий дроссель"),
    // pfc.svg
    N_("Корректор мощности"),
    N_("Uсети"),
};

}  // namespace

std::span<const char* const> pictureTexts() { return kPictureTexts; }

QByteArray inProgramLanguage(const QByteArray& svg) {
  if (impulsor::i18n::currentLanguage() == impulsor::i18n::Language::Russian) return svg;
  // The drawings write each text whole inside its element, with no markup within.
  static const QRegularExpression textElement(QStringLiteral("<text\\b[^>]*>([^<]*)</text>"));
  const QString source = QString::fromUtf8(svg);
  QString drawing;
  qsizetype copied = 0;
  for (auto it = textElement.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QByteArray original = match.captured(1).toUtf8();
    const std::string_view translated =
        impulsor::i18n::translate(std::string_view(original.constData(), original.size()));
    if (translated.data() == original.constData()) continue;
    drawing += QStringView(source).mid(copied, match.capturedStart(1) - copied);
    drawing += QString::fromUtf8(translated.data(), static_cast<qsizetype>(translated.size()))
                   .toHtmlEscaped();
    copied = match.capturedEnd(1);
  }
  drawing += QStringView(source).mid(copied);
  return drawing.toUtf8();
}

QPixmap renderPicture(const QString& resource, QSize size_px, qreal devicePixelRatio) {
  static const bool registered = (registerPictureResources(), true);
  (void)registered;
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QSvgRenderer renderer(inProgramLanguage(file.readAll()));
  if (!renderer.isValid()) return {};
  QPixmap pixmap(size_px * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size_px)));
  return pixmap;
}

QIcon appIcon() {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128}) {
    icon.addPixmap(renderPicture(kAppIcon, {side, side}));
  }
  return icon;
}

}  // namespace konstel
