#include "app/batch/batchguard.h"

#include <exception>
#include <new>

namespace beam {

int GuardBatch(std::ostream& err, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        err << "Ошибка! Недостаточно памяти.\n";
    } catch (const std::exception& e) {
        err << "Ошибка! " << e.what() << '\n';
    } catch (...) {
        err << "Ошибка! Неизвестная ошибка.\n";
    }
    return 2;
}

bool BatchPointsInside(const BatchOptions& opts, const TBeamTask& task, std::string& error)
{
    for (const std::int32_t x : opts.at) {
        if (x < 0 || x > task.L) {
            error = "Точка --at " + std::to_string(x) + " мм вне балки 0…" + std::to_string(task.L) + " мм";
            return false;
        }
    }
    return true;
}

}  // namespace beam
