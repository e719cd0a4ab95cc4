#pragma once
// A custom level's tile: its picture and name, edit and delete buttons, and a marker when items
// overlap (such a level can be edited or deleted but not played).
#include "platform/core/Event.h"
#include "ui/LevelScrollElement.h"

namespace rt {

class MyButton;
struct CustomLevel;

// The culling of the level tiles applies as it is.
class CustomLevelScrollElement : public LevelScrollElement {
    RT_COMPONENT(CustomLevelScrollElement)
public:
    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;

    void Init(IClickPerformable* owner, const CustomLevel& level);
    // A level file that could not be read: shown by its file name, only to be deleted.
    void InitDamaged(IClickPerformable* owner, const std::string& fileName);
    bool IsDamaged() const { return !_damagedFile.empty(); }
    const std::string& LevelName() const { return _levelName; }
    bool IsValid() const { return _isValid; }
    void Edit();
    void AskDelete();

private:
    Ref<MyButton> _editButton;
    Ref<MyButton> _deleteButton;
    Ref<GameObject> _invalid;
    std::string _levelName;
    std::string _damagedFile;
    bool _isValid = false;
    EventHandle _edit, _delete;
};

}  // namespace rt
