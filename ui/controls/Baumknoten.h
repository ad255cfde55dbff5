#pragma once

// One node of the data a tree view shows. The tree view reads a node's children when it opens
// the node and its check fields when it binds the node's row; the root itself has no row, its
// children are the top rows. A row's item is the node's `Eintrag`, which names the node by
// identity and holds it weakly, so two nodes with equal content stay two rows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class Baumknoten : public std::enable_shared_from_this<Baumknoten> {
public:
    explicit Baumknoten(ui::Inhalt content = {}, std::vector<std::shared_ptr<Baumknoten>> kinder = {})
        : Content(std::move(content)), Kinder(std::move(kinder)) {}
    Baumknoten(const Baumknoten&) = delete;
    Baumknoten& operator=(const Baumknoten&) = delete;

    ui::Inhalt Content;
    std::vector<std::shared_ptr<Baumknoten>> Kinder;
    bool HatHaken = false;
    std::optional<bool> IsChecked = false;
    bool IsLocked = false;
    std::optional<std::string> Sperrgrund;

    // The row item of this node (made on first use; the node must be held by a shared_ptr).
    const ui::Inhalt& Eintrag() const;
    // The node a row item names; none for any other item or a node that is gone.
    static std::shared_ptr<Baumknoten> Von(const ui::Inhalt& eintrag);

private:
    mutable ui::Inhalt eintrag_;
};

}  // namespace orvane::ui
