export { routes } from "./routes";
export { PAGE_PATHS, isPagePath } from "./known-paths";
export { FeatureGate } from "./FeatureGate";
export { RoleGate, MANAGER_ROLES } from "./RoleGate";
export { GateNotice } from "./GateNotice";
export { ROUTE_TEXTS } from "./texts";
export { PAGE_TITLES } from "./titles";
export { RouteReplace } from "./RouteReplace";
