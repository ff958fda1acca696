export * from "./product";
export * from "./customer";
export * from "./company-settings";
