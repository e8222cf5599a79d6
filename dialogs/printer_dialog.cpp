#include "dialogs/printer_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "compose/printer.h"
#include "dialogs/dialog_responder.h"

std::string PPChoosePrinter(PPHandle owner, const std::string& current) {
  PPDialogRequest request;
  request.kind = PPDialogKind::Print;
  request.owner = owner;
  request.title = "Select Printer";
  request.name = current;
  if (auto answer = PPAskResponder(request)) return answer->path;

  QDialog dialog(PPWidget(owner));
  dialog.setWindowTitle("Select Printer");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Printer:", &dialog));
  auto* list = new QListWidget(&dialog);
  for (const std::string& name : PPPrinter::availableNames()) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), list);
    if (name == current) list->setCurrentItem(item);
  }
  if (!list->currentItem() && list->count()) list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  dialog.resize(320, 240);
  if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return {};
  return list->currentItem()->text().toStdString();
}
