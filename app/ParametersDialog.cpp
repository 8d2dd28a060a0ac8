#include "app/ParametersDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/QtText.h"

namespace norvan::app {

namespace {

// The label of each field, with its unit; the pressure's unit is the category's.
QString LabelOf(MethodField field, const Category* category) {
  switch (field) {
    case MethodField::kGasDensity:
      return QStringLiteral("Плотность газа ρ0, кг/м³:");
    case MethodField::kViscosity:
      return QStringLiteral("Кинематическая вязкость газа ν, ×10⁻⁶ м²/с:");
    case MethodField::kLocalLoss:
      return QStringLiteral("Надбавка на местные сопротивления, %:");
    case MethodField::kPressureDecimals:
      return QStringLiteral("Знаков после запятой в давлениях, МПа:");
    case MethodField::kMinEndPressure:
      return QStringLiteral("Наименьшее давление в конце участков, %1:")
          .arg(category != nullptr ? Text(category->unit) : QStringLiteral("Па"));
    case MethodField::kMaxVelocity:
      return QStringLiteral("Предельная скорость газа, м/с:");
  }
  return {};
}

}  // namespace

ParametersDialog::ParametersDialog(const MethodParameters& parameters, const Category* category,
                                   QWidget* parent)
    : QDialog(parent), category_(category), parameters_(parameters) {
  setObjectName(QStringLiteral("ParametersDialog"));
  setWindowTitle(QStringLiteral("Параметры расчета"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  for (MethodField field : kMethodFields) {
    if (field == MethodField::kPressureDecimals) {
      decimals_ = new QComboBox(this);
      decimals_->setObjectName(QStringLiteral("ParameterDecimals"));
      decimals_->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
      form->addRow(LabelOf(field, category), decimals_);
      continue;
    }
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Parameter%1").arg(static_cast<int>(field)));
    fields_[static_cast<int>(field)] = edit;
    form->addRow(LabelOf(field, category), edit);
  }
  Field(MethodField::kMinEndPressure)->setPlaceholderText(QStringLiteral("не проверяется"));
  Field(MethodField::kMaxVelocity)->setPlaceholderText(QStringLiteral("не проверяется"));
  auto* note = new QLabel(
      QStringLiteral("Пустое поле наименьшего давления или предельной скорости — не проверяется."),
      this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* defaults =
      buttons->addButton(QStringLiteral("По умолчанию"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("ParametersDefaults"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ParametersDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, [this] { Show(MethodParameters{}); });
  Show(parameters);
}

void ParametersDialog::Show(const MethodParameters& parameters) {
  for (MethodField field : kMethodFields) {
    const QString text = Text(FieldText(parameters, field));
    if (field == MethodField::kPressureDecimals)
      decimals_->setCurrentText(text);
    else
      Field(field)->setText(text);
  }
}

void ParametersDialog::accept() {
  MethodParameters read = parameters_;
  try {
    for (MethodField field : kMethodFields) {
      const QString text =
          field == MethodField::kPressureDecimals ? decimals_->currentText() : Field(field)->text();
      SetFieldFromText(read, field, text.toStdString(), category_);
    }
    ValidateMethodParameters(read, category_);
  } catch (const ParameterError& error) {
    ShowMessage(Text(error.Russian()), this);
    if (QLineEdit* edit = Field(error.Field())) {
      edit->setFocus();
      edit->selectAll();
    }
    return;
  }
  parameters_ = read;
  QDialog::accept();
}

std::optional<MethodParameters> ParametersDialog::Ask(const MethodParameters& parameters,
                                                      const Category* category, QWidget* parent) {
  ParametersDialog dialog(parameters, category, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Parameters();
}

}  // namespace norvan::app
