#pragma once
// What a bubble uses of the field builder (GamePlay_BubbleSetter), which
// builds and scrolls the field the bubbles sit in. The bubble sits below the
// field in the build order and reaches it only through this interface,
// handed over by BoardParts (the field builder implements it).
namespace FZ2 {

class IGamePlay_BubbleSetter {
public:
    virtual ~IGamePlay_BubbleSetter() = default;
    // A colour other than `currentBubbleNumber` among the colours the level
    // uses (the crystal bubble's change).
    virtual int GetRandomBubbleNumber(int currentBubbleNumber) = 0;
    // Every walking insect on the field takes its move.
    virtual void MoveWalkingInsects() = 0;
};

}  // namespace FZ2
