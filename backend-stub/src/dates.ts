// Dates as the API carries them: a day is "YYYY-MM-DD", a moment an ISO date-time. The pattern
// alone lets "2025-02-30" through, and Date.parse reads it as 2 March, so a day is real only when
// the calendar gives the same day back.

const DAY_PATTERN = /^\d{4}-\d{2}-\d{2}$/;
const MOMENT_PATTERN = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})$/;

export function isRealDay(text: unknown): text is string {
  if (typeof text !== "string" || !DAY_PATTERN.test(text)) return false;
  const [year, month, day] = text.split("-").map(Number) as [number, number, number];
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/** An ISO date-time whose day and time exist ("2025-02-30T03:00:00Z" and "T25:00" do not). */
export function isRealMoment(text: unknown): text is string {
  if (typeof text !== "string" || !MOMENT_PATTERN.test(text) || !isRealDay(text.slice(0, 10))) return false;
  const [hours, minutes, seconds] = [Number(text.slice(11, 13)), Number(text.slice(14, 16)), text[16] === ":" ? Number(text.slice(17, 19)) : 0];
  return hours < 24 && minutes < 60 && seconds < 60 && !Number.isNaN(Date.parse(text));
}
