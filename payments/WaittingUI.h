// The waiting overlay: one cell per running request, covering the screen (or a part of it) until it ends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/InstanceMonoBase.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace lumorisle {

// Lives once, in its screen asset. Its child "CellTemp" is the template of a cell; a cell's text is at
// "Content/Text". Cells are made on first use of a name and kept.
class WaittingUI : public InstanceMonoBase<WaittingUI> {
public:
    struct Cell {
        engine::GameObject* gameObject = nullptr;
        engine::Text* text_desc = nullptr;
        int status = 0; // 1 while shown, 0 when created and after hiding
    };

    std::vector<Cell*> cells;
    std::map<std::string, Cell*> usedCells;
    engine::GameObject* cellTemp = nullptr;

    // Shows the cell of that name, made on first use as a copy of the template under parent (under the
    // overlay itself when parent is null) named "Waitting_" + the name of the object it sits under.
    // desc is shown when not empty; the text is hidden otherwise.
    void Show(const std::string& name, engine::GameObject* parent, const std::string& desc);
    void Show(engine::GameObject* parent, const std::string& desc);
    // Hides the cell of that name; a name without a cell does nothing.
    void Hide(const std::string& name);
    // True when any cell is shown.
    bool HasOpenedUI() const;

    ~WaittingUI() override;

protected:
    void Intial() override;

private:
    std::vector<std::unique_ptr<Cell>> owned_;
};

} // namespace lumorisle
