export * from "./product";
export * from "./customer";
