#include "level/obstacles/Obstacle_Larva.h"
