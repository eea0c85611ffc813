/*
 * Builds the object tree of a bubble field, puts the two field components on its root, points the
 * setter at the objects it works with and returns plain pointers to the result.
 */
#include "board/scene/BoardField.h"

#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"

namespace FZ2 {

BoardField BoardFieldBuilder::Create(engine::GameObject* parent) {
    BoardField field;
    engine::GameObject* root = engine::GameObject::Create("BubbleField", parent);
    root->SetLocalPosition({kRootX, kRootY, 0});
    root->SetLocalScale(kRootScale);
    engine::GameObject* container = root->CreateChild("Bubble_Set_Transform");
    engine::GameObject* bubbles = container->CreateChild("Bubbles_Transform");
    engine::GameObject* dropping = root->CreateChild("DropingBubble_Set_Transform");
    engine::GameObject* left = root->CreateChild("ScorpionLeftPatrolTransform");
    engine::GameObject* right = root->CreateChild("ScorpionRightPatrolTransform");
    // Children of the root, not of the container, so scrolling the container leaves the patrol
    // points in place. With the root's offset and scale, x 0.2 lands at -2.93 + 0.96 * 0.2 =
    // -2.738 and x 5.8 at 2.638.
    left->SetLocalPosition({0.2f, -8.6f, 0});
    right->SetLocalPosition({5.8f, -8.6f, 0});

    field.root = root;
    field.setter = root->AddComponent<GamePlay_BubbleSetter>();
    field.setter->Bubble_Set_Transform = container;
    field.setter->Bubbles_Transform = bubbles;
    field.setter->DropingBubble_Set_Transform = dropping;
    field.setter->ScorpionLeftPatrolTransform = left;
    field.setter->ScorpionRightPatrolTransform = right;
    field.finder = root->AddComponent<GamePlay_SameBubbleFinder>();
    return field;
}

}  // namespace FZ2
