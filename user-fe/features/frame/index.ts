export { ErpLayout } from "./components/ErpLayout";
