#include "platform/vehicles/course_goal.h"

namespace engine {

void CourseGoal::Reached() {
  ++reached;
  Log(message);
}

void CourseGoal::Bind(ClassBuilder<CourseGoal>& c) {
  c.field("message", &CourseGoal::message, "the line logged when reached");
  c.op("Reached", &CourseGoal::Reached, "logs the message");
}

}  // namespace engine
