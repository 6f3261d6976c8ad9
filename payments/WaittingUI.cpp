// Making, showing and hiding the waiting overlay's cells.
#include "payments/WaittingUI.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace lumorisle {

namespace {
// Sits on each cell so the overlay forgets a cell whose object is destroyed with its parent.
class CellLink : public engine::Component {
public:
    explicit CellLink(WaittingUI::Cell* cell)
        : cell_(cell)
    {
    }
    void Release() { cell_ = nullptr; }
    void OnDestroy() override
    {
        if (cell_) {
            cell_->gameObject = nullptr;
            cell_->text_desc = nullptr;
            cell_->status = 0;
        }
    }

private:
    WaittingUI::Cell* cell_;
};
} // namespace

WaittingUI::~WaittingUI()
{
    // Cells outside the overlay may outlive it; they must not reach the records freed here.
    for (Cell* cell : cells)
        if (cell->gameObject)
            if (auto* link = cell->gameObject->GetComponent<CellLink>()) link->Release();
}

void WaittingUI::Intial()
{
    cellTemp = gameObject()->Find("CellTemp");
    if (cellTemp) cellTemp->SetActive(false);
}

void WaittingUI::Show(const std::string& name, engine::GameObject* parent, const std::string& desc)
{
    Cell* cell = nullptr;
    auto it = usedCells.find(name);
    // A cell whose parent screen went away is made again.
    if (it != usedCells.end() && it->second->gameObject && !it->second->gameObject->IsDestroyed()) {
        cell = it->second;
    } else {
        if (!cellTemp) return;
        engine::GameObject* under = parent ? parent : gameObject();
        engine::GameObject* copy = engine::GameObject::Instantiate(*cellTemp, under);
        copy->SetName("Waitting_" + under->Name());
        copy->SetActive(true);
        auto owned = std::make_unique<Cell>();
        owned->gameObject = copy;
        copy->AddComponent<CellLink>(owned.get());
        if (engine::GameObject* t = copy->Find("Content/Text"))
            owned->text_desc = t->GetComponent<engine::Text>();
        cell = owned.get();
        cells.push_back(cell);
        owned_.push_back(std::move(owned));
        usedCells[name] = cell;
    }
    // The overlay is drawn in front of every screen, and the cell in front of its siblings.
    if (!parent) gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    cell->gameObject->SetAsLastSibling();
    cell->gameObject->SetActive(true);
    cell->status = 1;
    if (cell->text_desc) {
        cell->text_desc->gameObject()->SetActive(!desc.empty());
        if (!desc.empty()) cell->text_desc->SetText(desc);
    }
}

void WaittingUI::Show(engine::GameObject* parent, const std::string& desc)
{
    Show(parent ? parent->Name() : std::string(), parent, desc);
}

void WaittingUI::Hide(const std::string& name)
{
    auto it = usedCells.find(name);
    if (it == usedCells.end()) return;
    it->second->status = 0;
    if (it->second->gameObject) it->second->gameObject->SetActive(false);
}

bool WaittingUI::HasOpenedUI() const
{
    for (const Cell* cell : cells)
        if (cell->gameObject && !cell->gameObject->IsDestroyed() && cell->gameObject->ActiveSelf())
            return true;
    return false;
}

} // namespace lumorisle
