// A drop-down list whose size hints are worked out once per set of entries,
// font and style, and then shared by every list alike, also across openings
// of a window. Qt measures every entry's text for each new list, which for a
// window's few long lists costs more than the rest of laying it out. The
// hints change when Qt's own would: on the first show, and with the font or
// the style (for the default policy, which adjusts to the entries on the
// first show).
#pragma once

#include <QComboBox>

#include <optional>
#include <utility>

namespace corvane {

class SizedList final : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The size hint or the minimum size hint, as this list last had it.
    QSize Hint(bool minimum) const;

    mutable std::optional<QSize> sizeHint_;
    mutable std::optional<QSize> minimumHint_;
    bool shownOnce_ = false;
};

}  // namespace corvane
