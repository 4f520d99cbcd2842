/*
 * Reads the local wall clock as seconds since midnight with millisecond resolution.
 */
#include "clock.h"

#include <QTime>

double systemTimeOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}
