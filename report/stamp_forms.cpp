#include "report/stamp_forms.h"

#include <array>
#include <numeric>

namespace norvan::report {
namespace {

// Draws the lines and sets the texts of one form, its top left corner at `origin`; lengths
// within the form.
class Form {
 public:
  Form(Sheet& sheet, const ReportStyle& style, QPointF origin)
      : sheet_(sheet), style_(style), s_(style.stamp), origin_(origin) {}

  void Main(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, true); }
  void Thin(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, false); }

  // On one line, centred in its box, cut with "…" when even the smallest size is too wide.
  void Label(const QRectF& box, const QString& text, const FontLook& look,
             Qt::Alignment align = Qt::AlignHCenter) {
    if (text.isEmpty()) return;
    const QRectF inner = Inner(box);
    QFont font = look.Font();
    while (sheet_.Width(text, font) > inner.width() && font.pointSizeF() > s_.smallestPoints)
      font.setPointSizeF(font.pointSizeF() - 0.25);
    sheet_.TextInBox(inner, align, sheet_.Elided(text, font, inner.width()), font);
  }

  // Wrapped at words and centred both ways, shrunk until it fits; cut to the box at the least.
  void Block(const QRectF& box, const QString& text, const FontLook& look) {
    if (text.isEmpty()) return;
    const QRectF inner = Inner(box);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont font = look.Font();
    for (;;) {
      const QSizeF size = sheet_.TextSize(inner, flags, text, font);
      if ((size.width() <= inner.width() && size.height() <= inner.height()) ||
          font.pointSizeF() <= s_.smallestPoints)
        break;
      font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    sheet_.Save();
    sheet_.ClipTo(inner);
    sheet_.TextInRect(inner, flags, text, font);
    sheet_.Restore();
  }

  QRectF Box(double x, double y, double w, double h) const {
    return QRectF(origin_ + QPointF(x, y), QSizeF(w, h));
  }

  // The changes at the left: two rows over their header, `top` from the form's top.
  void Changes(double top) {
    const double row = s_.row;
    const std::array<QString, 6> headers = {QStringLiteral("Изм."),  QStringLiteral("Кол.уч."),
                                            QStringLiteral("Лист"),  QStringLiteral("№ док."),
                                            QStringLiteral("Подп."), QStringLiteral("Дата")};
    double x = 0;
    for (int c = 0; c < 6; ++c) {
      Label(Box(x, top + 2 * row, s_.columns[c], row), headers[c], s_.label);
      x += s_.columns[c];
      Main(x, top, x, top + 3 * row);
    }
    Thin(0, top + row, x, top + row);
    Main(0, top + 2 * row, x, top + 2 * row);
    Main(0, top + 3 * row, x, top + 3 * row);
  }

 private:
  QRectF Inner(const QRectF& box) const { return box.adjusted(s_.pad, 0, -s_.pad, 0); }
  void Line(double x1, double y1, double x2, double y2, bool main) {
    const FrameStyle& f = style_.frame;
    sheet_.Line(origin_ + QPointF(x1, y1), origin_ + QPointF(x2, y2),
                main ? f.framePen : f.thinPen);
  }

  Sheet& sheet_;
  const ReportStyle& style_;
  const StampStyle& s_;
  QPointF origin_;
};

}  // namespace

void PaintMainStamp(Sheet& sheet, const ReportStyle& style, QPointF corner, const StampTexts& texts,
                    int sheetCount) {
  const StampStyle& s = style.stamp;
  const double width = s.width;
  const double height = s.mainHeight;
  Form form(sheet, style, corner - QPointF(width, height));
  const double row = s.row;
  const double left = std::accumulate(std::begin(s.columns), std::end(s.columns), 0.0);

  form.Main(0, 0, width, 0);
  form.Main(0, 0, 0, height);
  form.Changes(0);

  // The signatures under the changes: the role over two columns, the name over two, the
  // signature, the date.
  const double signTop = 3 * row;
  const double roleWidth = s.columns[0] + s.columns[1];
  const double nameWidth = s.columns[2] + s.columns[3];
  const double dateLeft = left - s.columns[5];
  for (const double x : {roleWidth, roleWidth + nameWidth, dateLeft, left})
    form.Main(x, signTop, x, height);
  const std::array<std::pair<QString, const QString*>, 5> signers = {{
      {QStringLiteral("Разраб."), &texts.developer},
      {QStringLiteral("Пров."), &texts.checker},
      {QString(), nullptr},
      {QStringLiteral("Н. контр."), &texts.normControl},
      {QStringLiteral("ГИП"), &texts.chiefEngineer},
  }};
  for (std::size_t i = 0; i < signers.size(); ++i) {
    const double y = signTop + static_cast<double>(i) * row;
    if (i > 0) form.Thin(0, y, left, y);
    const auto& [role, name] = signers[i];
    form.Label(form.Box(0, y, roleWidth, row), role, s.label, Qt::AlignLeft);
    if (name == nullptr || name->isEmpty()) continue;
    form.Label(form.Box(roleWidth, y, nameWidth, row), *name, s.name, Qt::AlignLeft);
    form.Label(form.Box(dateLeft, y, s.columns[5], row), texts.date, s.name);
  }

  // The code over the name, the stage and sheets, the organisation.
  const double right = width - left;
  form.Label(form.Box(left, 0, right, s.codeHeight), texts.code, s.code);
  form.Main(left, s.codeHeight, width, s.codeHeight);
  const double boxLeft = left + s.nameWidth;
  form.Main(boxLeft, s.codeHeight, boxLeft, height);
  form.Block(form.Box(left, s.codeHeight, s.nameWidth, height - s.codeHeight), texts.name, s.title);
  const double labelsTop = s.codeHeight;
  const double valuesTop = labelsTop + row;
  const double organizationTop = valuesTop + row;
  form.Main(boxLeft, valuesTop, width, valuesTop);
  form.Main(boxLeft, organizationTop, width, organizationTop);
  const std::array<std::pair<double, std::pair<QString, QString>>, 3> cells = {{
      {s.stageWidth, {QStringLiteral("Стадия"), texts.stage}},
      {s.sheetWidth, {QStringLiteral("Лист"), QStringLiteral("1")}},
      {s.sheetsWidth, {QStringLiteral("Листов"), QString::number(sheetCount)}},
  }};
  double x = boxLeft;
  for (const auto& [cellWidth, words] : cells) {
    form.Label(form.Box(x, labelsTop, cellWidth, row), words.first, s.label);
    form.Label(form.Box(x, valuesTop, cellWidth, row), words.second, s.value);
    x += cellWidth;
    if (x < width) form.Main(x, labelsTop, x, organizationTop);
  }
  form.Block(form.Box(boxLeft, organizationTop, width - boxLeft, height - organizationTop),
             texts.organization, s.title);
}

void PaintSheetStamp(Sheet& sheet, const ReportStyle& style, QPointF corner,
                     const StampTexts& texts, int number) {
  const StampStyle& s = style.stamp;
  const double width = s.width;
  const double height = s.sheetHeight;
  Form form(sheet, style, corner - QPointF(width, height));
  const double left = std::accumulate(std::begin(s.columns), std::end(s.columns), 0.0);
  form.Main(0, 0, width, 0);
  form.Main(0, 0, 0, height);
  form.Changes(0);
  const double boxLeft = width - s.sheetBoxWidth;
  form.Label(form.Box(left, 0, boxLeft - left, height), texts.code, s.code);
  form.Main(boxLeft, 0, boxLeft, height);
  form.Main(boxLeft, s.sheetBoxLabel, width, s.sheetBoxLabel);
  form.Label(form.Box(boxLeft, 0, s.sheetBoxWidth, s.sheetBoxLabel), QStringLiteral("Лист"),
             s.label);
  form.Label(form.Box(boxLeft, s.sheetBoxLabel, s.sheetBoxWidth, height - s.sheetBoxLabel),
             QString::number(number), s.sheetNumber);
}

}  // namespace norvan::report
