#pragma once

// «Каскад»: up to ten stage rows (gain, noise figure, OIP3, optional P1dB, the stage's
// share of the noise), buttons to add, remove and reorder them, and the chain's totals,
// all following every edit at once.

#include <QList>
#include <QString>
#include <array>
#include <vector>

#include "rftools/core/cascade.h"
#include "rftools/panel/rftab.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace volnoris {

class CascadeTab : public RfTab {
    Q_OBJECT
public:
    explicit CascadeTab(UserFeedback& feedback, QWidget* parent = nullptr);

    QString copyText() const override;
    int stageCount() const { return count_; }

private:
    struct Row {
        QLabel* number = nullptr;
        std::array<QLineEdit*, 4> entries{};
        QLineEdit* share = nullptr;
        QPushButton* up = nullptr;
        QPushButton* down = nullptr;
        QPushButton* remove = nullptr;
        QLabel* message = nullptr;
    };

    void buildRow(int index, UserFeedback& feedback);
    void addStage();
    void removeStage(int index);
    void swapStages(int first, int second);
    void setStageTexts(int index, const rf::StageTexts& texts);
    std::vector<rf::StageTexts> stageTexts() const;
    void showRows();
    void answer();

    QList<Row> rows_;
    QList<QLineEdit*> totals_;
    QLabel* message_ = nullptr;
    QPushButton* add_ = nullptr;
    int count_ = 1;
};

}  // namespace volnoris
