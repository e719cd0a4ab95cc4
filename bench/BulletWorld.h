#pragma once
// Benchmarks only: a Bullet world with the default parts, owning them.
#include <btBulletDynamicsCommon.h>

namespace rt::bench {

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace rt::bench
