// The instalment planner and the after-due rule with their controls: finance books titles with
// them, billing charges invoices with them, and complementary billing checks its plans with them.
export * from "./after-due";
export * from "./planner";
export { checkInstallmentPlan, type PlanFault } from "./plan-check";
export { PLANNER_TEXTS } from "./texts";
export { InstallmentPlanner } from "./InstallmentPlanner";
export { AfterDueSelect } from "./AfterDueSelect";
