#pragma once
// The owner of list tiles: told which tile was pressed.
namespace rt {

class ScrollElement;

class IClickPerformable {
public:
    virtual ~IClickPerformable() = default;
    virtual void PerformElementClick(ScrollElement& element) = 0;
};

}  // namespace rt
