#pragma once
// Keeps a count or a time inside the place the screen gives it: a label
// whose text is wider than `pixels` is drawn smaller (its object's scale)
// so that it fits; one that fits is drawn at full size again.
namespace engine {
class Label;
}

void FitLabelToWidth(engine::Label& label, float pixels);
